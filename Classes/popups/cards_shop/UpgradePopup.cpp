/*
 * Builds the confirmation for one level-up out of a short-lived Offer: picture, name, description
 * and price as ready strings. The kind of upgrade and the index are stored first, then
 * initWithSize lets the base build the frame and buttons, asks DescribeOffer for the texts and
 * passes them to AddPanel and AddPrice. The describing methods compare two table rows, the present
 * level and the next, and return an empty Offer when either row is absent. Nothing is recomputed
 * later, so the popup keeps showing the account as it stood when it was built.
 */
#include "popups/cards_shop/UpgradePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/PopupCreate.h"
#include "app/PopupPanel.h"
#include "app/SkillPictures.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/LevelStepText.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {

// The caption, name and price ids are resolved by Text through the game data; the style ids
// further down go to PopupParts::AddStyled instead.
constexpr int kCannonAttackCaption = 34010012;
constexpr int kCannonHitPointsCaption = 34010013;
constexpr int kStorageManaCaption = 34010016;
constexpr int kStorageRechargeCaption = 34010017;
constexpr int kCannonName = 34010001;
constexpr int kStorageName = 34010002;
constexpr int kGemPriceText = 33010227;
constexpr int kNameStyle = 33010325;
constexpr int kDescriptionStyle = 33010326;
constexpr int kPriceStyle = 33010219;
constexpr float kPictureScale = 0.85f;
constexpr float kIconScale = 0.6f;
// Cannon pictures: one a level from level 41, one every two levels below.
constexpr int kCannonPictureStep = 40;
// The shift keeps the numbering unbroken where the rule changes: level 40 uses picture 40 / 2 =
// 20, level 41 uses 41 - 20 = 21, level 42 uses 22.
constexpr int kCannonPictureShift = 20;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

const char* Text(unsigned id) {
    return Data()->GetStringData(static_cast<int>(id));
}

// Declared apart from its body because GCC does not take the format attribute in this place on a
// definition. The attribute has the compiler check the arguments against the format.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Output is cut at 255 characters plus the terminator, so a long localized caption loses its
    // tail instead of overrunning the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The gold price less the account's upgrade discount, in whole gold.
std::string SalePrice(unsigned gold) {
    // Widened to 64 bits before the multiplication so that a large price times the percentage
    // cannot overflow. The division drops the fraction: 12345 gold at a 30 percent discount is
    // 12345 * 70 / 100 = 8641.
    const std::int64_t percent = 100 - Data()->m_AccountInfo.SalePercent;
    return GGCommonUtil::AddComma(static_cast<double>(static_cast<std::int64_t>(gold) * percent / 100));
}

} // namespace

UpgradePopup* UpgradePopup::create(const eng::Size& size, _kPopupBtn layout, _kPopupContents contents,
                                   int value) {
    // Contents and value have to be set before initWithSize runs, because DescribeOffer reads both
    // from there. Set afterwards, they would leave the popup describing the default, a cannon
    // upgrade.
    return CreatePreparedPopup<UpgradePopup>(
        [&](UpgradePopup& popup) {
            popup.m_contents = contents;
            popup.m_value = value;
        },
        size, layout);
}

bool UpgradePopup::initWithSize(const eng::Size& size, _kPopupBtn layout) {
    if (!BasePopup::initWithSize(size, "popup_small_01.png", layout, true)) {
        return false;
    }
    setTag(kTagUpgradePopup);
    // The base must have succeeded by now: AddPanel hangs its panel on m_frame, and AddPrice looks
    // for the YES button in m_menu.
    const Offer offer = DescribeOffer();
    AddPanel(offer);
    AddPrice(offer.price);
    return true;
}

void UpgradePopup::ClosePopup() {}

void UpgradePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}

UpgradePopup::Offer UpgradePopup::DescribeOffer() const {
    switch (m_contents) {
    case kPopupContentsCannonUpgrade:
        return DescribeCannon();
    case kPopupContentsStorageUpgrade:
        return DescribeStorage();
    case kPopupContentsSkillUpgrade:
        return DescribeSkill();
    case kPopupContentsXmanUpgrade:
        return DescribeXman();
    default:
        // An unknown kind gives the same empty Offer as a missing row: AddPanel then uses the
        // smaller panel with no picture, and AddPrice adds nothing.
        return {};
    }
}

UpgradePopup::Offer UpgradePopup::DescribeCannon() const {
    const int level = Data()->m_AccountInfo.CanonLevel;
    const CannonData* from = Data()->GetCannonTable(level);
    const CannonData* to = Data()->GetCannonTable(level + 1);
    Offer offer;
    // At the last level of the table there is no row for level + 1, so the Offer goes back empty.
    if (!from || !to) {
        return offer;
    }
    const int next = level + 1;
    // Halving rounds down, so levels 2 and 3 share picture 1. The lower bound of 1 matters for
    // level 1, where 1 / 2 would ask for picture 0.
    const int picture = next > kCannonPictureStep ? next - kCannonPictureShift : std::max(next / 2, 1);
    offer.picture = Printed("item_cannon_%02d.png", picture);
    offer.equipment = true;
    offer.name = Printed("%s%02d", Text(kCannonName), next);
    // The gains are differences between the rows, not totals: attack going from 10.0 to 12.5
    // prints 2.5. The price comes from the row being reached, not from the present one.
    offer.description = LevelStepText::Step(from->Level, to->Level) +
                        Printed("%s%.1f\n", Text(kCannonAttackCaption), to->AP - from->AP) +
                        Printed("%s%.1f", Text(kCannonHitPointsCaption), to->HP - from->HP);
    offer.price = SalePrice(to->UpgradeGold);
    return offer;
}

UpgradePopup::Offer UpgradePopup::DescribeStorage() const {
    const int level = Data()->m_AccountInfo.StorageLevel;
    const StorageData* from = Data()->GetStorageTable(level);
    const StorageData* to = Data()->GetStorageTable(level + 1);
    Offer offer;
    if (!from || !to) {
        return offer;
    }
    const int next = level + 1;
    // Storage pictures keep to one for every two levels at all heights, without the cannon's
    // change of rule: level 9 shows picture 4, level 50 picture 25.
    offer.picture = Printed("item_storage_%02d.png", std::max(next / 2, 1));
    offer.equipment = true;
    offer.name = Printed("%s%02d", Text(kStorageName), next);
    offer.description =
        LevelStepText::Step(from->Level, to->Level) +
        Printed("%s%d\n", Text(kStorageManaCaption), to->StorageAmount - from->StorageAmount) +
        Printed("%s%.1f", Text(kStorageRechargeCaption), to->ChargeAmount - from->ChargeAmount);
    offer.price = SalePrice(to->UpgradeGold);
    return offer;
}

UpgradePopup::Offer UpgradePopup::DescribeSkill() const {
    // The row just below the index is taken as the level before, so the index must belong to a
    // level that has its predecessor directly in front of it in the table.
    const ListSkillData* from = Data()->GetSkillData(m_value - 1);
    const ListSkillData* to = Data()->GetSkillData(m_value);
    Offer offer;
    if (!from || !to) {
        return offer;
    }
    offer.picture = SkillThumbFrame(GGGameData::GetSkillOwnerFromSkillIndex(m_value),
                                    GGGameData::GetSkillTypeFromSkillIndex(m_value));
    offer.name = Text(to->NameStrIndex);
    offer.description = LevelStepText::Step(from->Level, to->Level) + LevelStepText::Gains(*from, *to);
    // The gold is printed as the row has it; the account's discount enters only through SalePrice,
    // which the cannon and storage use.
    offer.price = GGCommonUtil::AddComma(static_cast<double>(to->UpgradeGold));
    return offer;
}

UpgradePopup::Offer UpgradePopup::DescribeXman() const {
    const ListEnemyData* from = Data()->GetEnemyData(m_value - 1);
    const ListEnemyData* to = Data()->GetEnemyData(m_value);
    Offer offer;
    if (!from || !to) {
        return offer;
    }
    offer.picture = Printed("xman_thumb_%02d_a.png", GGGameData::GetXmanSlotNumByIndex(m_value));
    offer.name = Text(to->NameStrIndex);
    offer.description = LevelStepText::Step(from->Level, to->Level) + LevelStepText::Gains(*from, *to);
    // May come back empty even though both rows exist; the name, picture and description are then
    // still shown, only without a price.
    offer.price = XmanGemPrice(*to);
    return offer;
}

// Each tenth of the needed experience that is missing costs a tenth of the row's gem price.
std::string UpgradePopup::XmanGemPrice(const ListEnemyData& row) const {
    const XmanInfo* owned = Data()->GetOwnedXmanInfoByBaseIndex(GGGameData::GetXmanBaseIndexByIndex(m_value));
    if (!owned) {
        GGCommonUtil::LOG("UpgradePopup: X-Man %d is not owned, no gem price", m_value);
        return {};
    }
    const int needed = row.NeedExp;
    // Stays 0 when the X-Man already has the experience. That still yields a formatted price,
    // unlike the empty string returned when no price can be worked out.
    int gems = 0;
    if (owned->XManExp < needed) {
        const int tenth = needed / 10;
        // Below 10 experience there are no tenths to price.
        if (tenth <= 0) {
            GGCommonUtil::LOG("UpgradePopup: X-Man %d needs %d experience, no gem price", m_value, needed);
            return {};
        }
        // The price goes by blocks of ten experience points, and both divisions round down. With
        // 100 needed, 35 owned and a row price of 50 gems, tenth is 10, a block costs 50 / 10 = 5,
        // the missing 65 make 6 blocks, and the result is 30.
        gems = row.UpgradeGem / tenth * ((needed - owned->XManExp) / 10);
    }
    return TextFormat::Format(Text(kGemPriceText), {gems});
}

void UpgradePopup::AddPanel(const Offer& offer) {
    // The description decides the layout: with one, the taller panel has the name above the text;
    // without one, the lower panel has the name alone beside the picture's place.
    const bool described = !offer.description.empty();
    eng::Node* panel = described ? CreatePopupPanel("popup_small_03.png", eng::Size(339, 155),
                                                    eng::Vec2(182, 186), "UI1/Popup/popup_small_03.png")
                                 : CreatePopupPanel("popup_small_02.png", eng::Size(339, 93),
                                                    eng::Vec2(182, 216), "UI1/Popup/popup_small_02.png");
    m_frame->addChild(panel);
    if (!offer.picture.empty()) {
        const bool small = described && offer.equipment;
        const eng::Vec2 at = !described ? eng::Vec2(46, 47) : small ? eng::Vec2(60, 70) : eng::Vec2(55, 58);
        m_picture = PopupParts::AddFrame(panel, offer.picture, at, 0, small ? kPictureScale : 1.0f);
    }
    if (described) {
        m_nameLabel =
            PopupParts::AddStyled(panel, kNameStyle, offer.name, eng::Size(291, 25), eng::Vec2(169, 128));
        m_descLabel = PopupParts::AddStyled(panel, kDescriptionStyle, offer.description, eng::Size(199, 58),
                                            eng::Vec2(215, 58));
    } else {
        m_nameLabel =
            PopupParts::AddStyled(panel, kNameStyle, offer.name, eng::Size(200, 25), eng::Vec2(215, 47));
    }
}

void UpgradePopup::AddPrice(const std::string& price) {
    // The YES button is found by its tag, and a button layout that has none simply shows no price.
    // The label and icon become children of the button, so their positions are relative to it.
    eng::Node* yes = m_menu ? m_menu->getChildByTag(kTagPopupStandardButton) : nullptr;
    if (price.empty() || !yes) {
        return;
    }
    m_priceLabel = PopupParts::AddStyled(yes, kPriceStyle, price, eng::Size(112, 34), eng::Vec2(105, 35));
    // The gold icon stands by every price, the X-Man's gem price too.
    PopupParts::AddFrame(yes, "common_icon_gold.png", eng::Vec2(33, 35), 0, kIconScale);
}
