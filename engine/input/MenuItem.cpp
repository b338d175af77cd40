/*
 * Keeps a handler beside its unowned target and runs it on activation while the item is enabled.
 */
#include "input/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    if (item) {
        item->setCallback(std::move(callback));
    }
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::bind(Ref* target, Callback callback) {
    // Target and handler change together, so activate() cannot retain the target of an earlier
    // handler.
    target_ = target;
    callback_ = std::move(callback);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // Both references outlast the call, whatever the handler releases.
    RefPtr<MenuItem> self(this);
    RefPtr<Ref> target(target_);
    // A copy: the handler may rebind this item while it runs.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

} // namespace eng
