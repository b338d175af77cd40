#pragma once

#include "app/GGButtonType.h"
#include "input/MenuItemSprite.h"

#include <string>

namespace eng {
class LabelTTF;
}

// The factory of the game's buttons: a sprite menu item of three frames of one stem (stem +
// "_n.png" normal, "_c.png" pressed, "_d.png" disabled) from the sprite-frame cache, bound to a
// member handler of the target (which receives the button as sender), usually with a caption
// from the string table centred on it at z-order 1. The caller loads the sheet holding the
// frames; a missing frame gives no button (null, with a log line naming it). A caption that
// cannot be made (a string id without an entry) leaves the button without one.
class GGButtonItem : public eng::MenuItemSprite {
public:
    // Frames of a free stem. With a string id above 0, the label of that id in a box of the
    // button's size, at its own font size or fontSize when that is above 0, centred and moved by
    // offset.
    template <class T, class H>
    static GGButtonItem* NewCreate(T* target, const std::string& stem, void (H::*selector)(eng::Ref*),
                                   int stringId, float fontSize, const eng::Vec2& offset) {
        return Bound(MakeWithStem(stem, stringId, fontSize, offset), target, selector);
    }
    // A common style with the label of the string id centred.
    template <class T, class H>
    static GGButtonItem* create(GGButtonType type, int stringId, T* target, void (H::*selector)(eng::Ref*)) {
        return Bound(MakeWithCaption(type, stringId), target, selector);
    }
    // A common style with the given text in the style of the string id, centred.
    template <class T, class H>
    static GGButtonItem* create(GGButtonType type, int stringId, const std::string& text, T* target,
                                void (H::*selector)(eng::Ref*)) {
        return Bound(MakeWithText(type, stringId, text), target, selector);
    }
    // A common style with the label of the string id at a point of the button.
    template <class T, class H>
    static GGButtonItem* create(GGButtonType type, int stringId, T* target, void (H::*selector)(eng::Ref*),
                                const eng::Vec2& point) {
        return Bound(MakeWithCaptionAt(type, stringId, point), target, selector);
    }
    // A common style priced in Bulra: the caption left of centre, the Bulra icon and "x count".
    template <class T, class H>
    static GGButtonItem* createWithBuolra(GGButtonType type, int stringId, T* target,
                                          void (H::*selector)(eng::Ref*), int count) {
        return Bound(MakeWithPrice(type, stringId, Currency::Bulra, count), target, selector);
    }
    // The same priced in gems (green count).
    template <class T, class H>
    static GGButtonItem* create(GGButtonType type, int stringId, T* target, void (H::*selector)(eng::Ref*),
                                int count) {
        return Bound(MakeWithPrice(type, stringId, Currency::Gem, count), target, selector);
    }

    // "common_button_" + two digits of (type + 1).
    static std::string StemOfType(GGButtonType type);

    std::string describe() const override { return "GGButtonItem"; }

private:
    enum class Currency { Bulra, Gem };

    template <class T, class H>
    static GGButtonItem* Bound(GGButtonItem* item, T* target, void (H::*selector)(eng::Ref*)) {
        if (item) {
            item->setTarget(target, selector);
        }
        return item;
    }

    // The bare button of a stem's three frames; null and a log line when one is missing.
    static GGButtonItem* MakeFromStem(const std::string& stem);
    static GGButtonItem* MakeWithStem(const std::string& stem, int stringId, float fontSize,
                                      const eng::Vec2& offset);
    static GGButtonItem* MakeWithCaption(GGButtonType type, int stringId);
    static GGButtonItem* MakeWithText(GGButtonType type, int stringId, const std::string& text);
    static GGButtonItem* MakeWithCaptionAt(GGButtonType type, int stringId, const eng::Vec2& point);
    static GGButtonItem* MakeWithPrice(GGButtonType type, int stringId, Currency currency, int count);

    // The label of the string id in a box of the button's size, or null.
    eng::LabelTTF* CaptionOf(int stringId) const;
    // Adds the caption at z-order 1 at the point; nothing for a null caption.
    void AddCaption(eng::LabelTTF* caption, const eng::Vec2& point);
    eng::Vec2 Centre() const;
};
