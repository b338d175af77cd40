/*
 * Limits and locks the touches of a scroll view before its base class scrolls. The touch rectangle
 * is kept here and passed on to the attached menu, whichever of the two is set first. It is tested
 * only when a touch begins, so a drag that starts inside may leave it and still scroll.
 */
#include "app/GGScrollView.h"

#include <algorithm>

#include "app/ScrollMenu.h"
#include "base/Create.h"

GGScrollView* GGScrollView::create() {
    return eng::createAutoreleased<GGScrollView>();
}

GGScrollView* GGScrollView::create(const eng::Size& viewSize, eng::Node* container) {
    return eng::createAutoreleased<GGScrollView>(viewSize, container);
}

void GGScrollView::EnableTouchArea(const eng::Rect& rect) {
    m_touchRect = rect;
    m_bRectActive = true;
    if (m_pMenu) {
        m_pMenu->EnableTouchArea(rect);
    }
}

void GGScrollView::DisableTouchArea() {
    m_bRectActive = false;
    if (m_pMenu) {
        m_pMenu->DisableTouchArea();
    }
}

void GGScrollView::setScrollMenu(ScrollMenu* menu) {
    m_pMenu = menu;
    if (menu && m_bRectActive) {
        menu->EnableTouchArea(m_touchRect);
    }
}

void GGScrollView::setTouchEnabled(bool enabled) {
    if (m_pMenu) {
        m_pMenu->setTouchEnabled(enabled);
    }
    eng::ScrollView::setTouchEnabled(enabled);
}

bool GGScrollView::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isTouchEnabled()) {
        return false;
    }
    if (m_bRectActive && !m_touchRect.containsPoint(touch->getLocation())) {
        return false;
    }
    return eng::ScrollView::touchBegan(touch, event);
}

void GGScrollView::touchMoved(eng::Touch* touch, eng::Event* event) {
    // The lock drops only the movement; touchBegan does not look at it, so a locked view still
    // takes the touch.
    if (!m_bScrollLock) {
        eng::ScrollView::touchMoved(touch, event);
    }
}

void GGScrollView::ClampContentOffset() {
    const eng::Vec2 low = minContainerOffset();
    const eng::Vec2 high = maxContainerOffset();
    const eng::Vec2 offset = getContentOffset();
    // A container smaller than the view clamps to the minimum, as the view itself does.
    const eng::Vec2 clamped(std::max(std::min(offset.x, high.x), low.x),
                            std::max(std::min(offset.y, high.y), low.y));
    // Setting only a changed offset lets a call from scrollViewDidScroll end: an offset already in
    // range is not set again. With limits -300 and 0, an offset of 40 becomes 0.
    if (clamped.x != offset.x || clamped.y != offset.y) {
        setContentOffset(clamped);
    }
}
