#pragma once

#include "app/GGMenu.h"

// A GGMenu for the contents of a GGScrollView: a tap whose finger moved more than
// kTapSlop points on either axis is cancelled, so dragging a list presses nothing; touches that
// start outside an optional rectangle (world coordinates) are not taken.
//
// Its touch switch does not leave the touch dispatcher: a finger that went down while the switch
// was on still reports its lift after the switch went off, and the cancel-while-off option decides
// that tap (on, the default: cancelled; off: it activates the item under the finger).
class ScrollMenu : public GGMenu {
public:
    static constexpr float kTapSlop = 7.5f;

    static ScrollMenu* create();
    template <class... More> static ScrollMenu* create(eng::MenuItem* first, More... more) {
        return createWithArray(UpToNull({first, static_cast<eng::MenuItem*>(more)...}));
    }
    static ScrollMenu* createWithItems(eng::MenuItem* first, va_list others);
    static ScrollMenu* createWithArray(const std::vector<eng::MenuItem*>& items);
    // GGMenu's would make a plain GGMenu.
    static GGMenu* createWithItem(eng::MenuItem* item) = delete;

    using GGMenu::init;
    // Places the menu at (0, 0).
    bool init(const std::vector<eng::MenuItem*>& items) override;

    void EnableTouchArea(const eng::Rect& rect);
    void DisableTouchArea();
    bool IsTouchAreaActive() const { return m_bRectActive; }
    const eng::Rect& GetTouchArea() const { return m_touchRect; }

    void SetCancelTapWhileTouchOff(bool cancel) { m_cancelWhileTouchOff = cancel ? 1 : 0; }
    bool IsCancelTapWhileTouchOff() const { return m_cancelWhileTouchOff != 0; }

    // Only the logical switch: the menu stays registered (the engine menu's init turns it on).
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override { return m_bTouchOn; }

    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    std::string describe() const override { return "ScrollMenu"; }

private:
    eng::Vec2 m_startPoint;
    eng::Vec2 m_endPoint;
    eng::Rect m_touchRect;
    bool m_bRectActive = false;
    unsigned char m_cancelWhileTouchOff = 1;
    bool m_bTouchOn = true;
};
