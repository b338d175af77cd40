/*
 * Collects a popup's rows and buttons, then lays them on one layer inside a vertical scroll view.
 * Rows and buttons are only positioned and remembered until Show attaches them, so they must be
 * added before it is called. HoldInRange works apart from that, on a view already shown.
 */
#include "popups/social/PopupList.h"

#include "app/GGScrollView.h"
#include "app/ScrollMenu.h"
#include "input/MenuItem.h"
#include "nodes/Layer.h"

#include <algorithm>

PopupList::PopupList(const eng::Size& contentSize) : m_contentSize(contentSize) {}

void PopupList::AddRow(eng::Node* row, const eng::Vec2& at) {
    if (row) {
        row->setPosition(at);
        m_rows.push_back(row);
    }
}

void PopupList::AddButton(eng::MenuItem* button, const eng::Vec2& at, int tag) {
    if (button) {
        button->setPosition(at);
        button->setTag(tag);
        m_buttons.push_back(button);
    }
}

GGScrollView* PopupList::Show(eng::Node* parent, int tag, int zOrder, const eng::Size& viewSize,
                              const eng::Vec2& at, int menuTag, const eng::Rect* touchRect) {
    eng::Layer* layer = eng::Layer::create();
    layer->setContentSize(m_contentSize);
    for (eng::Node* row : m_rows) {
        layer->addChild(row);
    }
    ScrollMenu* menu = ScrollMenu::createWithArray(m_buttons);
    if (menu) {
        // Order 1 puts the buttons above the rows, which are added with no order given.
        layer->addChild(menu, 1, menuTag);
    }
    GGScrollView* view = GGScrollView::create(viewSize, layer);
    if (!view) {
        return nullptr;
    }
    view->setAnchorPoint(eng::Vec2(0, 0));
    view->setPosition(at);
    if (touchRect) {
        view->EnableTouchArea(*touchRect);
    }
    view->setScrollMenu(menu);
    view->setDirection(eng::ScrollView::Direction::Vertical);
    // The lowest offset shows the top of the list, so it opens at its first rows.
    view->setContentOffset(eng::Vec2(0, view->minContainerOffset().y), false);
    parent->addChild(view, zOrder, tag);
    return view;
}

eng::Vec2 PopupList::HoldInRange(eng::ScrollView* view) {
    const eng::Vec2 offset = view->getContentOffset();
    const eng::Vec2 low = view->minContainerOffset();
    const eng::Vec2 high = view->maxContainerOffset();
    // The low limit wins for a list shorter than the view: it stays at its top.
    const eng::Vec2 kept(std::max(low.x, std::min(offset.x, high.x)),
                         std::max(low.y, std::min(offset.y, high.y)));
    if (kept != offset) {
        view->setContentOffset(kept, false);
    }
    return kept;
}
