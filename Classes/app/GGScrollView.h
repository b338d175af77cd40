#pragma once

#include "base/RefPtr.h"
#include "input/ScrollView.h"

class ScrollMenu;

// The scroll view of the game's lists: touches may be limited to a rectangle (world coordinates),
// which an attached ScrollMenu shares; a scroll lock keeps drags from scrolling; switching the
// view's touch switches the attached menu's the same way.
class GGScrollView : public eng::ScrollView {
public:
    // A window-sized view.
    static GGScrollView* create();
    // A view of that size around the container (a new empty layer when null); null when the
    // container already has a parent.
    static GGScrollView* create(const eng::Size& viewSize, eng::Node* container);

    // For the view and the attached menu.
    void EnableTouchArea(const eng::Rect& rect);
    void DisableTouchArea();
    bool IsTouchAreaActive() const { return m_bRectActive; }

    // The menu in the container; it takes the view's rectangle when one is active.
    void setScrollMenu(ScrollMenu* menu);
    ScrollMenu* getScrollMenu() const { return m_pMenu.get(); }
    void setScrollLock(bool lock) { m_bScrollLock = lock; }
    bool isScrollLock() const { return m_bScrollLock; }
    // The attached menu's touch first, then the view's own.
    void setTouchEnabled(bool enabled) override;
    // Keeps the content offset within the minimum and maximum container offsets on both axes; the
    // delegates of views that must never move past their ends call it from scrollViewDidScroll.
    void ClampContentOffset();

    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;

    std::string describe() const override { return "GGScrollView"; }

private:
    eng::Rect m_touchRect;
    bool m_bRectActive = false;
    bool m_bScrollLock = false;
    eng::RefPtr<ScrollMenu> m_pMenu;
};
