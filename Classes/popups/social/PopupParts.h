#pragma once

#include "base/Geometry.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"

#include <string>
#include <vector>

namespace eng {
class Node;
class Sprite;
} // namespace eng

// Small builders the social popups share: sprites of loaded frames and picture files, buttons of frames,
// labels of the string table, the captions of tabs, rank marks, the button click and the pop-in of a
// popup's frame.
// Everything is added to a parent at a point of its own coordinates (origin bottom-left); a missing frame
// or text adds nothing and gives null.
class PopupParts {
public:
    static constexpr eng::Vec2 kCloseButtonPosition{813, 536};

    static eng::Sprite* AddFrame(eng::Node* parent, const std::string& frame, const eng::Vec2& at,
                                 int zOrder = 0, float scale = 1.0f);
    // A picture file, patched copy first.
    static eng::Sprite* AddPicture(eng::Node* parent, const std::string& file, const eng::Vec2& at,
                                   int zOrder = 0);

    // A button of the normal, pressed and (when named) disabled frames, bound to a member of the target;
    // null, with a log line, when a frame is missing.
    template <class T, class H>
    static eng::MenuItemSprite* Button(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, T* target,
                                       void (H::*handler)(eng::Ref*)) {
        eng::MenuItemSprite* button = Button(normal, pressed, disabled);
        if (button) {
            button->setTarget(target, handler);
        }
        return button;
    }

    // The close button of a full-screen popup, at (813, 536) of its frame.
    template <class T, class H>
    static eng::MenuItemSprite* CloseButton(T* target, void (H::*handler)(eng::Ref*)) {
        eng::MenuItemSprite* button =
            Button("common_xbutton_n.png", "common_xbutton_c.png", "", target, handler);
        if (button) {
            button->setPosition(kCloseButtonPosition);
        }
        return button;
    }
    // The two tab buttons of a two-page popup, tagged with their page: page 0 at (220, 528), page 1 at
    // (380, 528), each with its caption.
    template <class T, class H>
    static std::vector<eng::MenuItem*> TabButtons(T* target, void (H::*handler)(eng::Ref*),
                                                  const int (&captions)[2], const eng::Size& captionBox) {
        std::vector<eng::MenuItem*> tabs;
        for (int page = 1; page >= 0; --page) {
            eng::MenuItemSprite* tab =
                Button("popup_tab_01_d.png", "popup_tab_01_d.png", "", target, handler);
            if (tab) {
                tab->setPosition(220 + 160 * page, 528);
                tab->setTag(page);
                AddTabCaption(tab, captions[page], captionBox);
                tabs.push_back(tab);
            }
        }
        return tabs;
    }

    // A page of a two-page popup on its frame: a plain node at the origin, shown only while open, holding
    // the highlighted tab "popup_tab_0<page + 1>_n.png" at (220.5 + 160 page, 527.5), over the page's tab
    // button, with its caption.
    static eng::Node* AddPage(eng::Node* frame, int page, bool open, int zOrder, int caption,
                              const eng::Size& captionBox, int tabZOrder);

    // The label of a string id, or a text in a string id's style; a font size above 0 replaces the style's.
    static eng::LabelTTF* AddString(eng::Node* parent, int stringId, const eng::Size& box,
                                    const eng::Vec2& at, int zOrder = 0, float fontSize = 0);
    static eng::LabelTTF* AddStyled(eng::Node* parent, int stringId, const std::string& text,
                                    const eng::Size& box, const eng::Vec2& at, int zOrder = 0,
                                    float fontSize = 0);
    // A white text in the account's bold or regular font, vertically centred, without shadow.
    static eng::LabelTTF* AddPlainText(eng::Node* parent, const std::string& text, bool bold, float fontSize,
                                       eng::TextHAlignment alignment, const eng::Size& box,
                                       const eng::Vec2& at, int zOrder = 0);
    // A tab's caption: the label of the string id at the tab's centre, 11 points to the left.
    static eng::LabelTTF* AddTabCaption(eng::Node* tab, int stringId, const eng::Size& box);

    // The medal of a rank: "popup_grademark_0<rank>.png" for ranks up to 3, "popup_grademark_04.png" below.
    static eng::Sprite* AddRankMark(eng::Node* parent, int rank, const eng::Vec2& at, float scale = 1.0f);

    // The interface click every button handler starts with.
    static void PlayClick();
    // The node tag of a button that called a handler; -1 for a sender that is no node.
    static int TagOf(eng::Ref* sender);

    // The frame jumps to `start` at scale 0.05, then grows to scale 1 while moving to `target`, in 0.2 s.
    static void PopIn(eng::Node* frame, const eng::Vec2& start, const eng::Vec2& target);

private:
    static eng::MenuItemSprite* Button(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled);
};
