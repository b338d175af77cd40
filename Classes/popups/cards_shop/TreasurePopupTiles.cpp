// The shop's tiles: their pictures, names and prices, the gem packs' sale badges and the free offers'
// covers with their countdown.
#include "popups/cards_shop/TreasurePopup.h"

#include "app/GGCommonUtil.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

#include <cstdio>

namespace {

// The single card's item index, the same number the sales code sends its own request for.
constexpr int kOneCardTile = 51010022;
constexpr int kCardPackName = 40030015;
constexpr int kOneCardName = 40030023;
constexpr int kPriceStyle = 33010185;
constexpr float kPriceFont = 22;
constexpr int kFirstSaleText = 40030016;
constexpr int kSaleText = 40030017;
constexpr int kFreeCardCoverStyle = 39010038;
constexpr int kFreeGemCoverStyle = 39010036;
constexpr float kTileX = 91;
const eng::Size kNameBox(200, 80);
const eng::Size kPriceBox(200, 24);
const eng::Size kSaleBox(200, 24);

// Gems prints the item's PriceGem, Money its Purchase amount with two decimals, and None leaves
// the price line out altogether.
enum class Price { None, Gems, Money };

// How one tile looks and what its tap does.
struct TileLook {
    std::string icon;
    std::string button;
    // The string id of the name's style and text; 0: the item's own name.
    int name = 0;
    float nameX = kTileX;
    Price price = Price::Gems;
    // Paid tiles share this handler, which learns the item from the tile's tag. The free tiles
    // replace it with a handler of their own.
    void (TreasurePopup::*handler)(eng::Ref*) = &TreasurePopup::menuTreasureCallback;
};

// The name is cut at 47 characters plus the terminator. The picture names built here are far
// shorter; a longer format would need a bigger buffer.
std::string Numbered(const char* format, int number) {
    char name[48];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Position 0 of the card, gem and gold tabs is the free offer. It replaces the whole look and
// carries over only the icon chosen just before, so the icon must be set ahead of that check.
TileLook LookOf(int tab, int position) {
    TileLook look;
    look.button = "newtreasure_button_02_n.png";
    switch (tab) {
    case kTreasureTypeCard:
        // Positions 0 and 1 share the first card picture; position 2 is the single card with its
        // own picture and name.
        look.icon = position == 2 ? "newtreasure_card_02.png" : "newtreasure_card_01.png";
        look.name = position == 2 ? kOneCardName : kCardPackName;
        if (position == 0) {
            look = TileLook{look.icon,   "newtreasure_button_04_n.png",       kCardPackName, 94,
                            Price::None, &TreasurePopup::menuFreeCardCallback};
        }
        break;
    case kTreasureTypeGem:
        look.icon = Numbered("newtreasure_gem_0%d.png", position);
        look.button = "newtreasure_button_01_n.png";
        look.price = Price::Money;
        if (position == 0) {
            look = TileLook{look.icon,   "newtreasure_button_04_n.png",      0, 88,
                            Price::None, &TreasurePopup::menuFreeGemCallback};
        }
        break;
    case kTreasureTypeGold:
        look.icon = Numbered("newtreasure_gold_0%d.png", position);
        if (position == 0) {
            look = TileLook{look.icon,   "newtreasure_button_03_n.png",       0, 92,
                            Price::None, &TreasurePopup::menuFreeGoldCallback};
        }
        break;
    default:
        // This tab has no free tile, so its position 0 is already a paid item and the picture
        // numbers start one higher: position 0 shows newtreasure_volt_01.png.
        look.icon = Numbered("newtreasure_volt_0%d.png", position + 1);
        break;
    }
    return look;
}

std::string PriceText(Price price, const ListItemData& item) {
    if (price == Price::Money) {
        char text[32];
        // Always two decimals, so an amount of 4.9 reads 4.90. No currency sign is added.
        std::snprintf(text, sizeof text, "%.2f", item.Purchase);
        return text;
    }
    return price == Price::Gems ? GGCommonUtil::AddComma(item.PriceGem) : "";
}

} // namespace

eng::MenuItem* TreasurePopup::CreateTreasureItem(int tab, int position, int itemIndex) {
    GGGameData* data = GGGameData::sharedGameData();
    const ListItemData* item = itemIndex != 0 ? data->GetItemData(itemIndex) : nullptr;
    // Null means that the tab gets no tile here: index 0, an index without item data, or the
    // single card while the account data does not allow buying it.
    if (!item || (itemIndex == kOneCardTile && !data->m_CanBuyOneXManCard)) {
        return nullptr;
    }
    const TileLook look = LookOf(tab, position);
    // Tabs count from 0 and the background pictures from 1, so the card tab uses
    // newtreasure_back_01.png.
    const std::string back = Numbered("newtreasure_back_0%d.png", tab + 1);
    eng::MenuItemSprite* tile = PopupParts::Button(back, back, "", this, look.handler);
    if (!tile) {
        return nullptr;
    }
    // The tag is how the tap finds its item: menuTreasureCallback reads it back and looks the item
    // up by it.
    tile->setTag(itemIndex);
    const eng::Size& size = tile->getContentSize();
    PopupParts::AddFrame(tile, look.icon, eng::Vec2(kTileX, 108));
    PopupParts::AddFrame(tile, look.button, eng::Vec2(kTileX, size.height / 7));
    // A look without a name of its own falls back to the item's name string, as the gem, gold and
    // Bulra tiles do.
    const int name = look.name != 0 ? look.name : static_cast<int>(item->NameStrIndex);
    PopupParts::AddString(tile, name, kNameBox, eng::Vec2(look.nameX, 232));
    if (look.price != Price::None) {
        PopupParts::AddStyled(tile, kPriceStyle, PriceText(look.price, *item), kPriceBox, eng::Vec2(101, 41),
                              0, kPriceFont);
    }
    // Tile 3 reads slot 2 of GemPackBought, and a 0 there earns the badge. The position test must
    // come first, since the free tile at 0 would read slot -1.
    if (tab == kTreasureTypeGem && position >= 1 && data->m_AccountInfo.GemPackBought[position - 1] == 0) {
        AddSaleBadge(tile, position);
    }
    if (tab == kTreasureTypeCard && position == 0) {
        m_freeCard.Build(tile, kFreeCardCoverStyle);
    } else if (tab == kTreasureTypeGem && position == 0) {
        m_freeGem.Build(tile, kFreeGemCoverStyle);
    }
    return tile;
}

void TreasurePopup::AddSaleBadge(eng::MenuItem* tile, int position) {
    eng::Sprite* badge = PopupParts::AddFrame(tile, "newtreasure_sale.png", eng::Vec2(kTileX, 155));
    if (!badge) {
        return;
    }
    // Kept so that PurchaseEnded can hide the badge once this pack has been granted. Without a
    // badge picture the slot stays null.
    m_saleBadges[position - 1] = badge;
    PopupParts::AddString(badge, position == 1 ? kFirstSaleText : kSaleText, kSaleBox, eng::Vec2(kTileX, 42),
                          1);
    // The second line has a text for each pack: tiles 1 to 5 use the ids 40030018 to 40030022.
    PopupParts::AddString(badge, kSaleText + position, kSaleBox, eng::Vec2(kTileX, 23), 1);
}

// The stored minutes decide between resting and ready. The card's text is worked out from its end
// time, while the gems' text shows the stored count.
void TreasurePopup::ShowFreeOffers() {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    if (account.CanFreeXManCardMin > 0) {
        m_freeCard.ShowResting(
            FreeOfferCover::TimeLeftText(FreeOfferCover::MinutesUntil(account.NextFreeXManCardTime)));
    } else {
        m_freeCard.ShowReady();
    }
    if (account.CanFreeGemMin > 0) {
        // The stored count itself, until the first countdown step.
        m_freeGem.ShowResting(TextFormat::Format(
            GGGameData::sharedGameData()->GetStringData(kFreeGemCoverStyle), {account.CanFreeGemMin}));
    } else {
        m_freeGem.ShowReady();
    }
}

// Time left is worked out anew from the end time at each step instead of being counted down, so a
// late or missed step causes no drift.
void TreasurePopup::UpdateTime(float) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // Pointers into the account and the popup, so that one loop serves both offers and the cleared
    // minutes land in the account itself.
    struct Offer {
        FreeOfferCover* cover;
        const eng::TimeOfDay* end;
        int* minutes;
    };
    const Offer offers[] = {
        {&m_freeGem, &account.NextFreeGemTime, &account.CanFreeGemMin},
        {&m_freeCard, &account.NextFreeXManCardTime, &account.CanFreeXManCardMin},
    };
    for (const Offer& offer : offers) {
        // A ready offer has no time to count, and skipping it keeps an old end time from being
        // looked at.
        if (!offer.cover->IsResting()) {
            continue;
        }
        // The cover and the minutes change together: the tap handlers test the minutes, so an
        // offer shown as ready with minutes left would ignore its tap. Until then the stored
        // minutes keep their starting value and just the text changes.
        if (FreeOfferCover::HasPassed(*offer.end)) {
            offer.cover->ShowReady();
            *offer.minutes = 0;
        } else {
            offer.cover->ShowResting(FreeOfferCover::TimeLeftText(FreeOfferCover::MinutesUntil(*offer.end)));
        }
    }
}
