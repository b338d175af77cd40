#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "popups/cards_shop/BuyPopup.h"

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng
class ShortageRoad;

// The showcase of the twenty Z-Uzi, each at its place in a hall that covers the screen: an owned X-Man
// with the picture of its level and a star plate, one not owned with its level-0 picture. An X-Man whose
// level changed since the showcase last showed it plays an unlock effect and cross-fades from the old
// picture to the new; the showcase then records the level as seen. The board slides in from above and
// slides back up when it closes; every close clears the lobby's X-Man book badge. Its buttons sell and
// upgrade nothing.
//
// Opening, as the lobby does it: create(), setPosition(any point), SetParentType(lobby, 1), add at z-order
// 63, then SetEnableParentTouch(false).
class XManBookPopup : public BasePopup, public PopupDelegate {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kUpgradeButtonTag = 999;
    static constexpr float kSlideInSeconds = 0.5f;
    static constexpr float kSlideOutSeconds = 0.3f;

    // Null when the popup cannot be built.
    static XManBookPopup* create();

    virtual bool initWithSize();
    // Ignores the point: the board starts above the screen and, with pop-in on, springs down to its centre.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Clears the badge at once and slides the board up, closing when it is out of sight. A close while it
    // slides does nothing, so the opener counts the popup closed once.
    void ClosePopup(eng::Ref* sender) override;

    // Draws the twenty slots from the account's Z-Uzi, playing the change of any level not yet seen.
    void RefreashUI();
    // The end of a slot's unlock effect (the effect node, tagged with its slot): the cross-fade.
    void onFinishAnim(eng::Node* node);
    // The handler of the slots and the hidden upgrade button: nothing.
    void menuXmanUpgradeCallback(eng::Ref* sender);

    // No screen opens a popup over the showcase; were one to answer, a purchase confirmation (tag 110)
    // checks the X-Man's level-1 price in gold (YES) or gems (OK) and opens the shortage popup when short,
    // and a shortage popup (tag 112) opens the shop on its hero-card tab. Any other answer gives the menu
    // back.
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;

    eng::MenuItem* GetSlotItem(int slot) const;
    eng::Sprite* GetPicture(int slot) const;
    eng::Sprite* GetPreviousPicture(int slot) const;
    eng::Sprite* GetStar(int slot) const;
    eng::MenuItem* GetCloseButton() const { return m_pCloseButton; }
    eng::MenuItem* GetUpgradeButton() const { return m_pUpgradeButton; }
    bool IsClosing() const { return m_bClosing; }

    std::string describe() const override { return "XManBookPopup"; }

private:
    using BasePopup::initWithSize;

    struct Slot {
        eng::MenuItem* item = nullptr;
        eng::Sprite* picture = nullptr;
        eng::Sprite* previous = nullptr;
        eng::Sprite* star = nullptr;
    };

    void DrawSlot(int slot);
    void PlayLevelChange(int slot, int previousLevel);
    void FinishAnimCallback();
    // A YES or OK: what the confirmation or shortage popup answering asks for.
    void AnswerPopup(eng::Ref* sender, bool withGold, float shopDelay);
    // The X-Man of that index priced at its level-1 gold or gem price.
    void RequestContents(int index, bool withGold);

    Slot m_slots[kSlotCount];
    eng::MenuItem* m_pCloseButton = nullptr;
    eng::MenuItem* m_pUpgradeButton = nullptr;
    ShortageRoad* m_shortage = nullptr;
    bool m_bClosing = false;
    // What the close that started the slide-out was pressed with (the close button or, for the back key,
    // the popup itself, both alive while it slides); closing ends with it.
    eng::Ref* m_closeSender = nullptr;
};
