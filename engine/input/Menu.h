#pragma once

#include "base/RefPtr.h"
#include "input/MenuItem.h"
#include "nodes/Layer.h"

#include <vector>

namespace eng {

// A layer of menu items taking one finger at a time as a targeted touch handler (by default at
// kDefaultTouchPriority, swallowing; both settable, applied at once when registered).
// It takes a touch only while it runs, it and all its ancestors are visible, its touch switch is on
// and it is enabled; `setEnabled(false)` refuses touches but stays registered, the touch switch
// registers and unregisters. Began selects the item under the finger (items tested by their
// bounding box in the menu's space, top-most first, skipping hidden and disabled ones) and claims
// the touch only when there is one; moved moves the selection to the item under the finger (or to
// none); ended unselects and activates the selected item when the finger lifts on it and the menu
// is still enabled and visible; cancelled unselects. The touch switch starts on, and a menu that is
// never placed stands at the window's centre.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    ENG_CREATE_FUNC(Menu)
    static Menu* createWithItem(MenuItem* item);
    // Null entries are skipped with a log line.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return swallowsTouches_; }

    // The item pressed now, or null.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // The top-most visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    std::string describe() const override { return "Menu"; }

private:
    bool isRegisteredForTouches() const;
    void select(MenuItem* item);
    // Ends the press in progress: the pressed item, unselected and kept alive for the caller.
    RefPtr<MenuItem> endPress();

    RefPtr<MenuItem> selected_;
    int touchPriority_ = kDefaultTouchPriority;
    bool swallowsTouches_ = true;
    bool enabled_ = true;
    bool tracking_ = false;
};

} // namespace eng
