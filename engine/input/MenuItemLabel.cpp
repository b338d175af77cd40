/*
 * Wraps a label node in a menu item and recolours it as the item is enabled or disabled, keeping
 * the label's own colour in enabledColor_ meanwhile.
 */
#include "input/MenuItemLabel.h"

#include "base/Log.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return createAutoreleased<MenuItemLabel>(label);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label);
    if (item) {
        item->setCallback(std::move(callback));
    }
    return item;
}

bool MenuItemLabel::init(Node* label) {
    if (!label) {
        Log::write("MenuItemLabel: no label");
        return false;
    }
    if (!MenuItem::init()) {
        return false;
    }
    label_ = label;
    label->setAnchorPoint(Vec2());
    label->setPosition(Vec2());
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (label_ && !isEnabled()) {
        label_->setColor(color);
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change swaps colours: a second setEnabled(false) would save the disabled colour
    // as the label's own.
    if (label_ && enabled != isEnabled()) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    // The flag changes last because the test above needs the old state.
    MenuItem::setEnabled(enabled);
}

} // namespace eng
