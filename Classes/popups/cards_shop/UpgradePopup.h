#pragma once

#include "app/BasePopup.h"
#include "popups/cards_shop/BuyPopup.h"

#include <string>

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng
struct ListEnemyData;

// The confirmation of one level-up (tag 111): of the cannon or the mana storage from the account's level,
// of a hero skill or an X-Man to the level of the given index. It shows the level step, the gain of the
// two values the rows describe, a picture, a name and the price on its YES button (tag 4), and sends
// nothing itself: its YES reaches the delegate, the close button and the back key close it without an
// answer. No screen opens it yet.
//
// Opening, as a confirmation is opened: create(size, layout, contents 10 to 13, index), setPosition(480,
// 320), SetDelegate(opener), SetParentType(opener, 1 or 2), add at z-order 63. A row the tables lack
// leaves the texts and the picture out; the buttons still work.
class UpgradePopup : public BasePopup {
public:
    // `value` is the skill or X-Man index of the level reached (not read for the cannon and the storage).
    // Null when the popup cannot be built.
    static UpgradePopup* create(const eng::Size& size, _kPopupBtn layout, _kPopupContents contents,
                                int value);

    virtual bool initWithSize(const eng::Size& size, _kPopupBtn layout);
    // Closes nothing: the buttons close through the base.
    virtual void ClosePopup();
    using BasePopup::ClosePopup;
    using BasePopup::setPosition;
    // Moves the frame, then pops in.
    void setPosition(const eng::Vec2& position) override;

    _kPopupContents GetContents() const { return m_contents; }
    int GetValue() const { return m_value; }
    eng::Sprite* GetPicture() const { return m_picture; }
    eng::LabelTTF* GetNameLabel() const { return m_nameLabel; }
    eng::LabelTTF* GetDescriptionLabel() const { return m_descLabel; }
    eng::LabelTTF* GetPriceLabel() const { return m_priceLabel; }

    std::string describe() const override { return "UpgradePopup"; }

private:
    using BasePopup::initWithSize;

    struct Offer {
        std::string picture;
        // The cannon's and the storage's pictures are drawn smaller, a little higher.
        bool equipment = false;
        std::string name;
        std::string description;
        std::string price;
    };
    Offer DescribeOffer() const;
    Offer DescribeCannon() const;
    Offer DescribeStorage() const;
    Offer DescribeSkill() const;
    Offer DescribeXman() const;
    // The gem price of the experience the owned X-Man still lacks for the row; empty when it cannot be
    // priced.
    std::string XmanGemPrice(const ListEnemyData& row) const;
    void AddPanel(const Offer& offer);
    void AddPrice(const std::string& price);

    _kPopupContents m_contents = kPopupContentsCannonUpgrade;
    int m_value = 0;
    eng::Sprite* m_picture = nullptr;
    eng::LabelTTF* m_nameLabel = nullptr;
    eng::LabelTTF* m_descLabel = nullptr;
    eng::LabelTTF* m_priceLabel = nullptr;
};
