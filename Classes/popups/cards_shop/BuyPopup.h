#pragma once

#include "app/BasePopup.h"

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

// What a purchase confirmation (or an upgrade confirmation, tag 111) offers. 0 and 1 are not used.
enum _kPopupContents {
    kPopupContentsGold = 2,     // gold pack, for gems
    kPopupContentsGem = 3,      // gem pack, a store purchase
    kPopupContentsBulra = 4,    // Bulra pack, for gems
    kPopupContentsCardPack = 5, // hero-card pack, for gems
    kPopupContentsSkill = 6,    // a hero skill, for gems
    kPopupContentsXman = 7,     // an X-Man, for gold (YES) or gems (OK)
    kPopupContentsXmanSlot = 8, // the third X-Man line-up slot, 50 gems
    kPopupContentsItem = 9,     // a battle item, for gold
    kPopupContentsCannonUpgrade = 10,
    kPopupContentsStorageUpgrade = 11,
    kPopupContentsSkillUpgrade = 12,
    kPopupContentsXmanUpgrade = 13,
};

// The purchase confirmation (tag 110): picture, name, for skills and Z-Uzi a description, and the price on
// its buy button. It buys nothing itself: the buy button answers YES (tag 4) to the delegate, which sends
// the request or opens the shortage popup (an X-Man also offers OK, tag 2, for its gem price); the close
// button (tag 1) and the back key close it without an answer.
//
// Opening, as every opener does it: create(366 x 272, layout 1, contents, index), setPosition(480, 320),
// SetDelegate(opener), SetParentType(opener's scene or popup, 1 or 2), SetEnableParentTouch(false),
// SetEnableDimLayer(true), add at z-order 63. The delegate's DelegateClosePopupWithYES climbs from the
// sender to its own direct child, finds tag 110 and reads GetContents() and GetIndex(); the sale itself
// is its own (contents 2 to 5 the shop, 5 card fusion, 6 the ready skill page, 8 the ready X-Man page).
//
// A contents row that the tables lack (an unknown item, skill or X-Man) shows no picture, name or price;
// the buttons still work.
class BuyPopup : public BasePopup {
public:
    static constexpr float kWidth = 366;
    static constexpr float kHeight = 272;

    // The layout is not used: the popup always builds its own buttons. Null when it cannot be built.
    static BuyPopup* create(const eng::Size& size, _kPopupBtn layout, _kPopupContents contents, int index);

    virtual bool initWithSize(const eng::Size& size, _kPopupBtn layout);
    // Closes the popup without an answer, as its close button does.
    virtual void ClosePopup();
    using BasePopup::ClosePopup;
    using BasePopup::setPosition;
    // Moves the frame, then pops in.
    void setPosition(const eng::Vec2& position) override;

    _kPopupContents GetContents() const { return m_contents; }
    // The item, skill or X-Man index on sale (not read for the line-up slot).
    int GetIndex() const { return m_index; }
    eng::LabelTTF* GetNameLabel() const { return m_nameLabel; }
    eng::LabelTTF* GetPriceLabel() const { return m_priceLabel; }

    std::string describe() const override { return "BuyPopup"; }

private:
    using BasePopup::initWithSize;

    // What the contents show: picture frame (empty for none), name, description, the price on YES and its
    // currency icon (empty for none), the gem price on OK (X-Man only).
    struct Offer {
        std::string picture;
        float pictureScale = 1;
        bool picturePlaced = false;
        eng::Vec2 picturePosition;
        std::string name;
        std::string description;
        std::string price;
        std::string priceIcon;
        std::string okPrice;
        // An X-Man sold for gems alone: its YES button is hidden.
        bool goldless = false;
    };
    Offer DescribeOffer() const;
    Offer DescribeXman() const;
    void AddButtons(bool withOK);
    void AddPanel(const Offer& offer);
    void AddPrices(const Offer& offer);

    _kPopupContents m_contents = kPopupContentsGold;
    int m_index = 0;
    eng::Sprite* m_picture = nullptr;
    eng::LabelTTF* m_nameLabel = nullptr;
    eng::LabelTTF* m_descLabel = nullptr;
    eng::LabelTTF* m_priceLabel = nullptr;
};
