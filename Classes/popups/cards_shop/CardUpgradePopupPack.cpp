// The card pack bought from the fusion screen.
#include "popups/cards_shop/CardUpgradePopup.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/BoughtCards.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/ShopReveal.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"

namespace {

constexpr int kCardPackItem = 51010021;
// The pack is offered while the inventory holds fewer cards than this.
constexpr std::size_t kCardPackRoom = 57;
constexpr int kInventoryFullText = 40030026;

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// The pack's price as its confirmation shows it; -1, with a log line, without the pack's row.
int PackPrice() {
    const ListItemData* pack = GGGameData::sharedGameData()->GetItemData(kCardPackItem);
    if (!pack) {
        GGCommonUtil::LOG("CardUpgradePopup: no item row for the card pack %d", kCardPackItem);
        return -1;
    }
    return static_cast<int>(pack->PriceGem);
}

} // namespace

// Checks room first, then the price, then the gems, and opens the confirmation only when all three
// pass. Nothing is bought or deducted here.
void CardUpgradePopup::pickExtraCardCallBack(eng::Ref*) {
    // Counts the account's cards, not the faces in the grid: with 56 the pack is still offered,
    // with 57 it is not.
    if (Account().XmanCardInfoMap.size() >= kCardPackRoom) {
        OpenMessage(kInventoryFullText, eng::Node::kInvalidTag);
        return;
    }
    const int price = PackPrice();
    if (price < 0) {
        return;
    }
    if (Account().Gem < price) {
        // Reports only what is missing: a price of 30 with 12 gems asks for 18.
        m_shortage->Open(this, kNotEnoughGem, 0, price - Account().Gem, ShortageRoad::kDelegateDelay);
        return;
    }
    PopupParts::PlayClick();
    BuyPopup* confirmation = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                              kPopupContentsCardPack, kCardPackItem);
    if (!confirmation) {
        return;
    }
    confirmation->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    confirmation->SetParentType(this, POPUP_PARENT_POPUP);
    confirmation->SetDelegate(this);
    addChild(confirmation, kPopupZOrder);
    confirmation->SetEnableParentTouch(false);
}

// Looks at the price and the gems anew instead of relying on the check made before the
// confirmation opened. If either fails, it ends silently and sends nothing.
void CardUpgradePopup::RequestContents() {
    const int price = PackPrice();
    if (price >= 0 && Account().Gem >= price) {
        Request_BuyXManCard();
    }
}

void CardUpgradePopup::Request_BuyXManCard() {
    PopupRequest::Send(this, API_BUY_XMANCARD, ServerQuery::ForAccount("buy_xmancard", Account(), true),
                       &CardUpgradePopup::Response_BuyXManCard);
    // Both outcomes of the reply end in Reactivate, which is what the switched-off menus wait for.
    SetMenuActive(false);
}

void CardUpgradePopup::Response_BuyXManCard(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!PopupRequest::Receive(this, API_BUY_XMANCARD, response, reply, nullptr)) {
        Reactivate();
        return;
    }
    // The new balance comes from the reply, not from subtracting the price locally.
    Account().SetGemFromReply(reply);
    if (BasePopup* reveal =
            ShopReveal::Open(this, ShopReveal::Face::CardPack, BoughtCards::Store(reply), 0)) {
        reveal->setTag(kTagCardReveal);
        reveal->SetDelegate(this);
    }
    RefreshScene();
    Reactivate();
}
