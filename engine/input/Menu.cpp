/*
 * Turns one touch at a time into a pressed item and, on the lift, an activation. An accepted touch
 * sets tracking_ and selects the item under it, moves change the selection through select(), and
 * every ending goes through endPress(), which clears both. The two are kept apart because a finger
 * can slide off all items while its touch still belongs to the menu. Priority and swallowing are
 * stored here and pushed to the dispatcher only while the menu is registered.
 */
#include "input/Menu.h"

#include "base/Director.h"
#include "base/Log.h"
#include "input/TouchDispatcher.h"

namespace eng {
namespace {

TouchDispatcher& touchDispatcher() {
    return Director::instance().getTouchDispatcher();
}

} // namespace

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray({item});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init() {
    return init(std::vector<MenuItem*>());
}

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    const Size win = Director::instance().getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    for (MenuItem* item : items) {
        if (item) {
            addChild(item);
        } else {
            Log::write("Menu: null item skipped");
        }
    }
    setTouchEnabled(true);
    return true;
}

bool Menu::isRegisteredForTouches() const {
    // The layer's own switch: a subclass may keep a logical switch while staying registered.
    return isRunning() && Layer::isTouchEnabled();
}

void Menu::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (isRegisteredForTouches()) {
        touchDispatcher().setPriority(priority, static_cast<TargetedTouchDelegate*>(this));
    }
}

void Menu::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) {
        return;
    }
    swallowsTouches_ = swallows;
    if (isRegisteredForTouches()) {
        // Swallowing is given only when the delegate is added, so a change takes a removal and a
        // new registration, which also ends a press in progress.
        touchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        registerWithTouchDispatcher();
    }
}

void Menu::registerWithTouchDispatcher() {
    // A press cut off by the touch switch going off never ended; forget it.
    endPress();
    touchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 point = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // Walked backwards, so of two overlapping items the later child wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item stop here and do not repeat its selected() call.
    if (item == selected_.get()) {
        return;
    }
    if (selected_) {
        selected_->unselected();
    }
    selected_ = item;
    if (item) {
        item->selected();
    }
}

RefPtr<MenuItem> Menu::endPress() {
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selected_);
    if (item) {
        item->unselected();
    }
    return item;
}

bool Menu::touchBegan(Touch* touch, Event*) {
    if (tracking_ || !enabled_ || !isTouchEnabled() || !isRunning() || !isVisibleInTree()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    tracking_ = true;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
    select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch, Event*) {
    // The item's handler may remove this menu; the dispatcher keeps it alive until we return.
    RefPtr<MenuItem> item = endPress();
    // The lift is tested afresh, so an item hidden, disabled or moved away since the last move is
    // not activated.
    if (item && enabled_ && isVisibleInTree() && itemForTouch(touch) == item.get()) {
        item->activate();
    }
}

void Menu::touchCancelled(Touch*, Event*) {
    endPress();
}

void Menu::onExit() {
    // Without this the item would stay selected after its menu has left.
    endPress();
    Layer::onExit();
}

} // namespace eng
