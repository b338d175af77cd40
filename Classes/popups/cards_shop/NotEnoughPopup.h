#pragma once

#include "app/BasePopup.h"
#include "popups/cards_shop/TreasurePopup.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

// What is short, and so which icon, title and text the shortage popup shows and which shop tab sells it.
enum _kPopupNotEnoughType {
    kNotEnoughNone = -1,
    kNotEnoughItemGold = 0, // gold for an item: the text shows the item's gold price
    kNotEnoughItemGem = 1,  // gems for an item
    kNotEnoughItemGem2 = 2,
    kNotEnoughGold = 3,
    kNotEnoughGem = 4,
    kNotEnoughBulra = 5,
};

// The shortage popup (tag 112): the currency that is short and by how much, with one button (layout 2,
// caption 33010306, tag 4) that answers YES; the back key closes it without an answer. It shows the
// amount as the opener computed it. Kinds 0 to 2 name an item; without that item's row the popup shows
// the empty panel and its button.
//
// The shortage road, as every opener runs it (ShortageRoad does it for an opener that is a node):
// 1. A check finds the account short. Inside a delegate answer (a confirmation's YES) the popup opens
//    0.1 s later, so that the confirmation has gone first and the new popup is modal; a plain tap opens
//    it at once. No second one opens while a popup tagged 112 is on the same parent.
// 2. create(366 x 272, layout 2, kind, index, amount), setPosition(480, 320), SetDelegate(opener),
//    SetParentType(scene or popup, 1 or 2), SetEnableParentTouch(false), SetEnableDimLayer(true), add at
//    z-order 63.
// 3. Its YES reaches the opener's DelegateClosePopupWithYES (tag 112 on the climb from the sender), which
//    opens the shop 0.2 s later on ShopTab(kind).
class NotEnoughPopup : public BasePopup {
public:
    static constexpr float kWidth = 366;
    static constexpr float kHeight = 272;

    // Null when the popup cannot be built.
    static NotEnoughPopup* create(const eng::Size& size, _kPopupBtn layout, _kPopupNotEnoughType kind,
                                  int index, int amount);
    // The shop tab that sells what the kind lacks: gold for 0 and 3, Bulra for 5, gems otherwise.
    static kTreasureType ShopTab(_kPopupNotEnoughType kind);

    virtual bool initWithSize(const eng::Size& size, _kPopupBtn layout);
    using BasePopup::setPosition;
    // Moves the frame, then pops in.
    void setPosition(const eng::Vec2& position) override;

    _kPopupNotEnoughType GetKind() const { return m_kind; }
    int GetIndex() const { return m_index; }
    int GetAmount() const { return m_amount; }
    eng::LabelTTF* GetTextLabel() const { return m_textLabel; }

    std::string describe() const override { return "NotEnoughPopup"; }

private:
    using BasePopup::initWithSize;

    _kPopupNotEnoughType m_kind = kNotEnoughGold;
    int m_index = 0;
    int m_amount = 0;
    eng::Sprite* m_icon = nullptr;
    eng::LabelTTF* m_titleLabel = nullptr;
    eng::LabelTTF* m_textLabel = nullptr;
};
