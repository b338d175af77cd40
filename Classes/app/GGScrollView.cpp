#include "app/GGScrollView.h"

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
    if (!m_bScrollLock) {
        eng::ScrollView::touchMoved(touch, event);
    }
}
