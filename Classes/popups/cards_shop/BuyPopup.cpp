/*
 * Builds the purchase confirmation for one offer, chosen by a contents kind and an index.
 * initWithSize first creates the buttons, then DescribeOffer gathers picture, name, description
 * and prices into an Offer, and AddPanel and AddPrices draw from it. The drawing code thus needs
 * little knowledge of the data tables. An X-Man can be bought in two ways, so it gets a YES button
 * for gold and an OK button for gems; other offers have YES alone.
 */
#include "popups/cards_shop/BuyPopup.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/PopupCreate.h"
#include "app/PopupPanel.h"
#include "app/SkillPictures.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

// Loaded before the popup is built, because pictures are later created by frame name alone.
const char* const kSheets[] = {"BasicUI/xman_thumb_packing.plist", "UI1/Popup/newtreasure_packing.plist"};

constexpr int kYesButtonStyle = 10;
constexpr int kXmanButtonStyle = 1;
// AddPrices finds the OK button again by this tag, so it must differ from kTagPopupStandardButton,
// the tag of YES.
constexpr int kOkButtonTag = 2;
constexpr int kNameStyle = 33010325;
constexpr int kDescriptionStyle = 33010326;
constexpr int kPriceStyle = 33010219;
constexpr int kLevelCaption = 33010310;
constexpr int kSlotName = 31010027;
constexpr float kButtonY = 47;
constexpr float kXmanButtonSpread = 85;
constexpr float kIconScale = 0.6f;
// An X-Man without a fusion row is offered at these prices.
constexpr int kUnknownXmanGold = 999999;
// Shown together with the gold price above when GetXManMixInfo has no row.
constexpr int kUnknownXmanGem = 999;
// The first gem pack, whose first purchase carries a bonus of 60 gems.
constexpr int kFirstGemPack = 51010006;
// Also the bound for indexing GemPackBought, which is read for packs 0 to 4.
constexpr int kGemPackCount = 5;
constexpr int kGemBonusText = 34010022;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

std::string Text(unsigned id) {
    return Data()->GetStringData(static_cast<int>(id));
}

// The format must hold exactly one conversion for a double, such as "$ %.2f"; the result is cut at
// 63 characters.
std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Whole(int value) {
    return std::to_string(value);
}

// "<level caption> : LvNN", then each attribute line the row names.
template <class Row> std::string DescriptionOf(const Row& row) {
    char text[512];
    int used =
        std::snprintf(text, sizeof text, "%s : Lv%02d\n", Data()->GetStringData(kLevelCaption), row.Level);
    // snprintf returns the length it wanted to write, which can exceed the buffer. Without this
    // check, text + used would point past the end and sizeof text - used would wrap to a huge
    // size.
    if (row.SubDesc01Index != 0 && used >= 0 && static_cast<std::size_t>(used) < sizeof text) {
        used += std::snprintf(text + used, sizeof text - used, "%s : %.1f\n",
                              Text(row.SubDesc01Index).c_str(), row.SubDesc01Value);
    }
    if (row.SubDesc02Index != 0 && used >= 0 && static_cast<std::size_t>(used) < sizeof text) {
        std::snprintf(text + used, sizeof text - used, "%s : %.1f", Text(row.SubDesc02Index).c_str(),
                      row.SubDesc02Value);
    }
    return text;
}

// The gem pack's name with its first-purchase bonus: doubled while a gem sale runs, "+ 60" on the first
// pack never bought, the name alone once a pack has been bought.
std::string GemPackName(const ListItemData& item) {
    const std::string name = Text(item.NameStrIndex);
    const AccountInfo& account = Data()->m_AccountInfo;
    // Turns the item index into a pack number: 51010006 gives 0 and 51010010 gives 4. Other items
    // fall outside the range and skip the purchase check below.
    const int pack = static_cast<int>(item.Index) - kFirstGemPack;
    // A running sale skips this block, so even a pack bought before shows the doubled name.
    if (account.GemSale <= 0 && pack >= 0 && pack < kGemPackCount) {
        if (account.GemPackBought[pack] != 0) {
            return name;
        }
        if (pack == 0) {
            return name + " + 60 " + Data()->GetStringData(kGemBonusText);
        }
    }
    // Reached during a sale, but also without one for packs 1 to 4 not bought yet: a name "500"
    // reads "500 + 500".
    return name + " + " + name;
}

// A null parent is tolerated, so callers need not check whether a button or panel was created; the
// label is then returned without being attached.
eng::LabelTTF* AddLabel(eng::Node* parent, int styleId, const std::string& text, const eng::Size& box,
                        const eng::Vec2& position) {
    eng::LabelTTF* label = Data()->GetStringLabelTTF(styleId, text.c_str(), box);
    if (label && parent) {
        label->setPosition(position);
        parent->addChild(label);
    }
    return label;
}

void AddIcon(eng::Node* parent, const std::string& frame, const eng::Vec2& position) {
    // An empty frame name means no icon and is not looked up.
    eng::Sprite* icon = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
    if (icon && parent) {
        icon->setScale(kIconScale);
        icon->setPosition(position);
        parent->addChild(icon);
    }
}

} // namespace

BuyPopup* BuyPopup::create(const eng::Size& size, _kPopupBtn layout, _kPopupContents contents, int index) {
    return CreatePreparedPopup<BuyPopup>(
        [&](BuyPopup& popup) {
            // Both fields must be set before initWithSize runs, since it picks the buttons and the
            // offer from them.
            popup.m_contents = contents;
            popup.m_index = index;
        },
        size, layout);
}

// The layout argument is ignored: the base is always set up with kPopupBtn10, and the buttons
// follow from m_contents.
bool BuyPopup::initWithSize(const eng::Size& size, _kPopupBtn) {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(size, "popup_small_01.png", kPopupBtn10, true)) {
        return false;
    }
    setTag(kTagBuyPopup);
    // Has to come before AddPrices, which hangs its labels and icons on these buttons.
    AddButtons(m_contents == kPopupContentsXman);
    const Offer offer = DescribeOffer();
    AddPanel(offer);
    AddPrices(offer);
    return true;
}

// The close button is always the first item. With withOK, YES and OK stand 85 to the left and
// right of the middle; otherwise one wider-styled YES sits in the centre.
void BuyPopup::AddButtons(bool withOK) {
    std::vector<eng::MenuItem*> items{AddCloseButton()};
    const float middle = m_size.width * 0.5f;
    if (withOK) {
        GGButtonItem* yes = GGButtonItem::create(kXmanButtonStyle, 0, this, &BuyPopup::ClosePopupWithYES);
        GGButtonItem* ok = GGButtonItem::create(kXmanButtonStyle, 0, this, &BuyPopup::ClosePopupWithOK);
        if (yes) {
            yes->setTag(kTagPopupStandardButton);
            yes->setPosition(middle - kXmanButtonSpread, kButtonY);
        }
        if (ok) {
            ok->setTag(kOkButtonTag);
            ok->setPosition(middle + kXmanButtonSpread, kButtonY);
        }
        items.push_back(yes);
        items.push_back(ok);
    } else if (GGButtonItem* yes =
                   GGButtonItem::create(kYesButtonStyle, 0, this, &BuyPopup::ClosePopupWithYES)) {
        yes->setTag(kTagPopupStandardButton);
        yes->setPosition(middle, kButtonY);
        items.push_back(yes);
    }
    AddButtonMenu(items);
}

// An index without a data row leaves the Offer empty instead of failing: the popup still opens,
// but without picture, name or price.
BuyPopup::Offer BuyPopup::DescribeOffer() const {
    Offer offer;
    GGGameData* data = Data();
    char frame[64];
    switch (m_contents) {
    case kPopupContentsGold:
    case kPopupContentsBulra:
    case kPopupContentsCardPack:
        if (const ListItemData* item = data->GetItemData(m_index)) {
            if (m_contents == kPopupContentsGold) {
                offer.picture = "common_icon_gold.png";
            } else if (m_contents == kPopupContentsBulra) {
                offer.picture = "common_icon_bulra.png";
            } else {
                // Only these two card packs have a picture; for another index the name stays empty
                // and AddPanel draws none.
                offer.picture = m_index == 51010021   ? "newtreasure_card_01.png"
                                : m_index == 51010022 ? "newtreasure_card_02.png"
                                                      : "";
                offer.pictureScale = 0.5f;
                // Makes AddPanel use the position given here instead of its default for the panel
                // size.
                offer.picturePlaced = true;
                offer.picturePosition = eng::Vec2(50, 35);
            }
            offer.name = Text(item->NameStrIndex);
            offer.price = Whole(static_cast<int>(item->PriceGem));
            offer.priceIcon = "common_icon_gem.png";
        }
        break;
    case kPopupContentsGem:
        if (const ListItemData* item = data->GetItemData(m_index)) {
            offer.picture = "common_icon_gem.png";
            offer.name = GemPackName(*item);
            // Real money, so priceIcon stays empty; AddPrices draws this price without an icon.
            offer.price = Printed("$ %.2f", item->Purchase);
        }
        break;
    case kPopupContentsSkill:
        if (const ListSkillData* skill = data->GetSkillData(m_index)) {
            offer.picture = SkillThumbFrame(GGGameData::GetSkillOwnerFromSkillIndex(m_index),
                                            GGGameData::GetSkillTypeFromSkillIndex(m_index));
            offer.name = Text(skill->NameStrIndex);
            offer.description = DescriptionOf(*skill);
            offer.price = Whole(skill->UpgradeGem);
            offer.priceIcon = "common_icon_gem.png";
        }
        break;
    case kPopupContentsXman:
        offer = DescribeXman();
        break;
    case kPopupContentsXmanSlot:
        offer.picture = "popup_thumb_slot.png";
        offer.name = data->GetStringData(kSlotName);
        // A fixed price, not read from a table; a change of the slot's cost has to be made here as
        // well.
        offer.price = "50";
        offer.priceIcon = "common_icon_gem.png";
        break;
    case kPopupContentsItem:
        if (const ListItemData* item = data->GetItemData(m_index)) {
            // Slots count from 0 and picture files from 1: slot 0 shows "item_thumb_01.png".
            std::snprintf(frame, sizeof frame, "item_thumb_%02d.png",
                          GGGameData::GetShopItemSlotByIndex(m_index) + 1);
            offer.picture = frame;
            offer.name = Text(item->NameStrIndex);
            // Items are the one kind in this switch, apart from the gold side of an X-Man, that is
            // priced in gold.
            offer.price = GGCommonUtil::AddComma(item->PriceGold);
            offer.priceIcon = "common_icon_gold.png";
        }
        break;
    default:
        break;
    }
    return offer;
}

BuyPopup::Offer BuyPopup::DescribeXman() const {
    Offer offer;
    const ListEnemyData* xman = Data()->GetEnemyData(m_index);
    if (!xman) {
        return offer;
    }
    char frame[64];
    std::snprintf(frame, sizeof frame, "xman_thumb_%02d_a.png", GGGameData::GetXmanSlotNumByIndex(m_index));
    offer.picture = frame;
    offer.name = Text(xman->NameStrIndex);
    offer.description = DescriptionOf(*xman);
    // Integer division clears the last two digits to get the base index, so 1203 looks up 1200.
    // The row is always the one for level 1, whatever level the index stands for.
    const XManMixInfo* mix = Data()->GetXManMixInfo(m_index / 100 * 100, 1);
    const int gold = mix ? mix->NeedGold : kUnknownXmanGold;
    const int gem = mix ? mix->NeedGem : kUnknownXmanGem;
    // A gold price below 1 in an existing row means the X-Man is not sold for gold, so price and
    // icon stay empty.
    if (!mix || gold >= 1) {
        offer.price = GGCommonUtil::AddComma(gold);
        offer.priceIcon = "common_icon_gold.png";
    }
    // Needs an existing row: a missing one falls back to 999999 gold and keeps the YES button.
    offer.goldless = mix && gold < 1;
    // With 0 gems okPrice stays empty, and the OK button gets neither label nor icon.
    if (gem > 0) {
        offer.okPrice = Whole(gem);
    }
    return offer;
}

void BuyPopup::AddPanel(const Offer& offer) {
    // A description asks for the taller panel, 155 instead of 93, and moves picture and name to
    // make room for the text.
    const bool described = !offer.description.empty();
    eng::Node* panel = described ? CreatePopupPanel("popup_small_03.png", eng::Size(339, 155),
                                                    eng::Vec2(182, 186), "UI1/Popup/popup_small_03.png")
                                 : CreatePopupPanel("popup_small_02.png", eng::Size(339, 93),
                                                    eng::Vec2(182, 216), "UI1/Popup/popup_small_02.png");
    m_frame->addChild(panel);
    // The assignment inside the condition is intended: m_picture is kept as a member, and the
    // block runs only if the sprite was created.
    if (!offer.picture.empty() && (m_picture = eng::Sprite::createWithSpriteFrameName(offer.picture))) {
        m_picture->setScale(offer.pictureScale);
        m_picture->setPosition(offer.picturePlaced ? offer.picturePosition
                                                   : (described ? eng::Vec2(55, 58) : eng::Vec2(46, 47)));
        panel->addChild(m_picture);
    }
    if (described) {
        m_nameLabel = AddLabel(panel, kNameStyle, offer.name, eng::Size(219, 25), eng::Vec2(169, 128));
        m_descLabel =
            AddLabel(panel, kDescriptionStyle, offer.description, eng::Size(199, 58), eng::Vec2(215, 58));
    } else {
        m_nameLabel = AddLabel(panel, kNameStyle, offer.name, eng::Size(220, 25), eng::Vec2(190, 47));
    }
}

void BuyPopup::AddPrices(const Offer& offer) {
    // Null when there is no menu or no such button; AddLabel and AddIcon accept that and attach
    // nothing.
    eng::Node* yes = m_menu ? m_menu->getChildByTag(kTagPopupStandardButton) : nullptr;
    if (m_contents == kPopupContentsXman) {
        eng::Node* ok = m_menu ? m_menu->getChildByTag(kOkButtonTag) : nullptr;
        if (!offer.price.empty()) {
            m_priceLabel = AddLabel(yes, kPriceStyle, offer.price, eng::Size(150, 34), eng::Vec2(100, 33));
            AddIcon(yes, offer.priceIcon, eng::Vec2(28, 33));
        }
        // Both buttons must exist before YES is hidden, or the popup could be left without a way
        // to buy.
        if (offer.goldless && yes && ok) {
            // Gems only: the OK button alone, centred.
            yes->setVisible(false);
            ok->setPosition(m_size.width * 0.5f, kButtonY);
        }
        if (!offer.okPrice.empty()) {
            AddLabel(ok, kPriceStyle, offer.okPrice, eng::Size(150, 34), eng::Vec2(100, 33));
            AddIcon(ok, "common_icon_gem.png", eng::Vec2(28, 33));
        }
        return;
    }
    if (offer.price.empty()) {
        return;
    }
    // The gem pack's label sits further left than the one below, as no icon stands beside it.
    if (m_contents == kPopupContentsGem) {
        m_priceLabel = AddLabel(yes, kPriceStyle, offer.price, eng::Size(141, 34), eng::Vec2(105, 35));
        return;
    }
    m_priceLabel = AddLabel(yes, kPriceStyle, offer.price, eng::Size(141, 34), eng::Vec2(125, 35));
    AddIcon(yes, offer.priceIcon, eng::Vec2(33, 35));
}

void BuyPopup::ClosePopup() {
    BasePopup::ClosePopup(this);
}

// Placing the popup also starts spawnPopup, on every call and not just the first, so the position
// should be set once, when the popup is ready to appear.
void BuyPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}
