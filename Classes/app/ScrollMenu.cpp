/*
 * Tells a tap from a drag when the finger lifts: touchBegan records the start point, and
 * touchEnded compares it with the end point and hands the touch to GGMenu's end or to a cancel.
 * The rectangle matters only at the start of a touch, while the touch switch is read at both ends.
 */
#include "app/ScrollMenu.h"

#include "base/Create.h"

#include <cmath>

ScrollMenu* ScrollMenu::create() {
    return eng::createAutoreleased<ScrollMenu>();
}

ScrollMenu* ScrollMenu::createWithItems(eng::MenuItem* first, va_list others) {
    return createWithArray(UpToNull(first, others));
}

ScrollMenu* ScrollMenu::createWithArray(const std::vector<eng::MenuItem*>& items) {
    return eng::createAutoreleased<ScrollMenu>(items);
}

bool ScrollMenu::init(const std::vector<eng::MenuItem*>& items) {
    if (!GGMenu::init(items)) {
        return false;
    }
    setPosition(0, 0);
    return true;
}

void ScrollMenu::setTouchEnabled(bool enabled) {
    m_bTouchOn = enabled;
    eng::Menu::setTouchEnabled(true);
}

void ScrollMenu::EnableTouchArea(const eng::Rect& rect) {
    m_touchRect = rect;
    m_bRectActive = true;
}

void ScrollMenu::DisableTouchArea() {
    m_bRectActive = false;
}

bool ScrollMenu::touchBegan(eng::Touch* touch, eng::Event* event) {
    m_startPoint = touch->getLocation();
    if (!m_bTouchOn) {
        return false;
    }
    if (m_bRectActive && !m_touchRect.containsPoint(touch->getLocation())) {
        return false;
    }
    return GGMenu::touchBegan(touch, event);
}

void ScrollMenu::touchEnded(eng::Touch* touch, eng::Event* event) {
    m_endPoint = touch->getLocation();
    const eng::Vec2 drag = m_endPoint - m_startPoint;
    // Each axis is tested alone on the net distance: 8 points sideways cancels, while exactly 7.5,
    // or a finger that wanders off and returns, is still a tap.
    const bool cancel = m_bTouchOn ? std::fabs(drag.x) > kTapSlop || std::fabs(drag.y) > kTapSlop
                                   : m_cancelWhileTouchOff != 0;
    if (cancel) {
        touchCancelled(touch, event);
    } else {
        GGMenu::touchEnded(touch, event);
    }
}
