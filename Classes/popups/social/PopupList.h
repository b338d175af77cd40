#pragma once

#include "base/Geometry.h"

#include <vector>

namespace eng {
class MenuItem;
class Node;
class ScrollView;
} // namespace eng
class GGScrollView;

// One list of a popup: rows and their buttons laid on a layer as tall as the rows, shown in a vertical
// GGScrollView scrolled to the top, the buttons in one ScrollMenu that follows the view's touch switch. The
// view replaces nothing by itself: the caller removes the old list (by its tag) first.
class PopupList {
public:
    explicit PopupList(const eng::Size& contentSize);

    const eng::Size& GetContentSize() const { return m_contentSize; }
    void AddRow(eng::Node* row, const eng::Vec2& at);
    // Nothing for a null button (its frames were missing).
    void AddButton(eng::MenuItem* button, const eng::Vec2& at, int tag);

    // The view on the parent, with the menu's tag and, when given, the touch rectangle (world space).
    GGScrollView* Show(eng::Node* parent, int tag, int zOrder, const eng::Size& viewSize, const eng::Vec2& at,
                       int menuTag, const eng::Rect* touchRect);

    // Moves a list's content back within its scrolling range on both axes, when it has left it; gives the
    // offset kept. A list shorter than its view stays at its top.
    static eng::Vec2 HoldInRange(eng::ScrollView* view);

private:
    eng::Size m_contentSize;
    std::vector<eng::Node*> m_rows;
    std::vector<eng::MenuItem*> m_buttons;
};
