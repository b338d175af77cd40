/*
 * Builds the popup that tells the player which currency is short. create stores the kind, index
 * and amount and then runs initWithSize, which picks the icon, title and text by the kind. ShopTab
 * maps the same kinds to a shop tab for whoever answers the popup's YES.
 */
#include "popups/cards_shop/NotEnoughPopup.h"

#include "app/GGCommonUtil.h"
#include "app/PopupPanel.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <new>

namespace {

struct Currency {
    const char* icon;
    int title;
    // The text, a format of one number, and the style of its label.
    int text;
};

const Currency kGold{"common_icon_gold.png", 34010004, 33010221};
const Currency kGem{"common_icon_gem.png", 34010005, 33010220};
const Currency kBulra{"common_icon_bulra.png", 34010003, 33010222};

// Groups the kinds as ShopTab does; the two have to change together, or the shop would open on
// another currency than the popup shows. Kinds without a case of their own count as gems in both.
const Currency& CurrencyOf(_kPopupNotEnoughType kind) {
    switch (kind) {
    case kNotEnoughItemGold:
    case kNotEnoughGold:
        return kGold;
    case kNotEnoughBulra:
        return kBulra;
    default:
        return kGem;
    }
}

bool NamesItem(_kPopupNotEnoughType kind) {
    return kind == kNotEnoughItemGold || kind == kNotEnoughItemGem || kind == kNotEnoughItemGem2;
}

} // namespace

NotEnoughPopup* NotEnoughPopup::create(const eng::Size& size, _kPopupBtn layout, _kPopupNotEnoughType kind,
                                       int index, int amount) {
    auto* popup = new (std::nothrow) NotEnoughPopup();
    if (!popup) {
        return nullptr;
    }
    // These come before initWithSize, which reads all three to choose the contents.
    popup->m_kind = kind;
    popup->m_index = index;
    popup->m_amount = amount;
    if (!popup->initWithSize(size, layout)) {
        // The popup is not yet in the autorelease pool here, so it is deleted directly.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

kTreasureType NotEnoughPopup::ShopTab(_kPopupNotEnoughType kind) {
    switch (kind) {
    case kNotEnoughItemGold:
    case kNotEnoughGold:
        return kTreasureTypeGold;
    case kNotEnoughBulra:
        return kTreasureTypeBulra;
    default:
        return kTreasureTypeGem;
    }
}

bool NotEnoughPopup::initWithSize(const eng::Size& size, _kPopupBtn layout) {
    if (!BasePopup::initWithSize(size, "popup_small_01.png", layout, false)) {
        return false;
    }
    setTag(kTagNotEnoughPopup);
    eng::Node* panel = CreatePopupPanel("popup_small_02.png", eng::Size(339, 93), eng::Vec2(182, 216),
                                        "UI1/Popup/popup_small_02.png");
    m_frame->addChild(panel);
    GGGameData* data = GGGameData::sharedGameData();
    const ListItemData* item = NamesItem(m_kind) ? data->GetItemData(m_index) : nullptr;
    // Keeps the popup usable without the item's row, and protects the read of item->PriceGold
    // further down.
    if (NamesItem(m_kind) && !item) {
        return true;
    }
    const Currency& currency = CurrencyOf(m_kind);
    if ((m_icon = eng::Sprite::createWithSpriteFrameName(currency.icon))) {
        m_icon->setPosition(46, 47);
        panel->addChild(m_icon);
    }
    if ((m_titleLabel = data->GetStringLabelTTF(currency.title, eng::Size(223, 25)))) {
        m_titleLabel->setPosition(203, 67);
        panel->addChild(m_titleLabel);
    }
    const char* format = data->GetStringData(currency.text);
    std::string text;
    // Only this kind takes its number from the item's row; the gem kinds that name an item still
    // show the amount given to create. Gold goes in as text with thousands separators, the other
    // currencies as a plain number.
    if (m_kind == kNotEnoughItemGold) {
        text = TextFormat::Format(format, {GGCommonUtil::AddComma(item->PriceGold)});
    } else if (m_kind == kNotEnoughGold) {
        text = TextFormat::Format(format, {GGCommonUtil::AddComma(m_amount)});
    } else {
        text = TextFormat::Format(format, {m_amount});
    }
    if ((m_textLabel = data->GetStringLabelTTF(currency.text, text.c_str(), eng::Size(223, 15)))) {
        m_textLabel->setPosition(203, 25);
        panel->addChild(m_textLabel);
    }
    return true;
}

void NotEnoughPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    // Runs at each call, so the popup should be placed once.
    spawnPopup();
}
