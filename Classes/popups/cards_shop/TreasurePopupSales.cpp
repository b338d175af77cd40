// What the shop sells for gems (gold, Bulra, hero cards) and the gem packs it sells through the store.
#include "popups/cards_shop/TreasurePopup.h"

#include "app/BaseScene.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/RunningGameScene.h"
#include "data/GGGameData.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/BoughtCards.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/cards_shop/StorePurchase.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/Sprite.h"

namespace {

// Values of ListItemData::Type. menuTreasureCallback picks the confirmation by them, and
// RequestContents checks the gold and gem types once more before it acts.
constexpr int kGoldPack = 1;
constexpr int kGemPack = 2;
constexpr int kBulraPack = 3;
constexpr int kCardPack = 6;
// Both card items have type 6, so after the YES it is the index that decides between the two card
// requests.
constexpr int kCardPackItem = 51010021;
constexpr int kOneCardItem = 51010022;
// Gold packs take the five indices 51010001 to 51010005 and the gem packs follow from 51010006.
// Event numbers and badge slots are worked out from these starts, so the indices must stay
// consecutive.
constexpr int kFirstGoldPack = 51010001;
constexpr int kGoldPackCount = 5;
constexpr int kFirstGemPack = 51010006;
constexpr int kFirstGoldTrackEvent = 40242;
constexpr int kBulraTrackEvent = 40234;
// The card inventory takes this many cards at most before a pack.
constexpr std::size_t kCardPackRoom = 57;
constexpr int kNotEnoughGemsText = 34010005;
constexpr int kInventoryFullText = 40030026;
constexpr int kThanksText = 40010038;
constexpr int kStoreFailedText = 40010026;
constexpr int kPurchaseSound = 11;
const eng::Size kConfirmationSize(366, 272);
const eng::Size kMessageSize(340, 230);
// The store failure's message sits above the centre, clear of the tiles.
const eng::Vec2 kStoreFailedPosition(480, 400);

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

void PlayPurchaseSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kPurchaseSound, false);
}

} // namespace

// The touch goes off before the item is looked up, so a second tap cannot open another popup. A
// branch that opens nothing has to switch it on again, as the default case does.
void TreasurePopup::menuTreasureCallback(eng::Ref* sender) {
    SetMenuActive(false);
    PopupParts::PlayClick();
    const int index = PopupParts::TagOf(sender);
    const ListItemData* item = GGGameData::sharedGameData()->GetItemData(index);
    // An unknown index gives no item and counts as type 0, which no case matches, so it ends in
    // the default branch.
    switch (item ? item->Type : 0) {
    case kGoldPack:
        OpenConfirmation(kPopupContentsGold, index);
        break;
    case kGemPack:
        OpenConfirmation(kPopupContentsGem, index);
        break;
    case kBulraPack:
        OpenConfirmation(kPopupContentsBulra, index);
        break;
    // Cards are checked for room and gems before the confirmation opens; for gold and Bulra the
    // gems are compared after the YES, in RequestContents.
    case kCardPack: {
        // The price the confirmation shows, so a pack offered is a pack the gems pay for.
        const bool room = Account().XmanCardInfoMap.size() < kCardPackRoom;
        // 56 cards held still leave room, 57 do not. When both room and gems are lacking, the full
        // inventory is the message shown.
        if (room && Account().Gem >= static_cast<int>(item->PriceGem)) {
            OpenConfirmation(kPopupContentsCardPack, index);
        } else {
            OpenMessage(room ? kNotEnoughGemsText : kInventoryFullText, kPopupBtn2, 0, eng::Node::kInvalidTag,
                        true);
        }
        break;
    }
    default:
        // A tile of no kind the shop sells leaves the shop as it was.
        SetMenuActive(true);
        break;
    }
}

void TreasurePopup::OpenConfirmation(_kPopupContents contents, int index) {
    BuyPopup* confirmation = BuyPopup::create(kConfirmationSize, kPopupBtn1, contents, index);
    // The tap has already switched the menu off, so without a confirmation to close it must be
    // switched on here or the shop would stay dead.
    if (!confirmation) {
        SetMenuActive(true);
        return;
    }
    confirmation->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    confirmation->SetDelegate(this);
    confirmation->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(confirmation, kPopupZOrder);
    confirmation->SetEnableParentTouch(false);
    confirmation->SetEnableDimLayer(true);
}

void TreasurePopup::OpenMessage(int stringId, _kPopupBtn layout, int zOrder, int tag, bool answersShop) {
    MessagePopup* message = MessagePopup::create(kMessageSize, layout, stringId);
    if (!message) {
        return;
    }
    if (tag != eng::Node::kInvalidTag) {
        message->setTag(tag);
    }
    message->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    if (answersShop) {
        message->SetDelegate(this);
    }
    message->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(message, zOrder);
}

// A case that has dealt with the YES returns; one that breaks out of the switch goes on to the
// shortage popup below. An index without item data does nothing.
void TreasurePopup::RequestContents(_kPopupContents contents, int index) {
    const ListItemData* item = GGGameData::sharedGameData()->GetItemData(index);
    if (!item) {
        return;
    }
    const int price = static_cast<int>(item->PriceGem);
    // Having exactly the price is enough. The gem pack case ignores this result, since those packs
    // are paid for in the store.
    const bool affordable = Account().Gem >= price;
    switch (contents) {
    case kPopupContentsGold:
        if (affordable && item->Type == kGoldPack) {
            Request_BuyGold(index);
            return;
        }
        break;
    case kPopupContentsGem:
        // Noted before the store road starts, so the pack under way is already known if Start
        // reports back at once.
        m_pendingIndex = index;
        if (item->Type == kGemPack &&
            StorePurchase::sharedStorePurchase()->Start(this, index, StorePurchase::Grant::Gems)) {
            // Busy is set only when Start accepted the purchase. It then holds the shop shut until
            // PurchaseEnded clears it.
            SetBusy(true);
            SetTouchEnable(false);
        }
        return;
    case kPopupContentsBulra:
        if (affordable) {
            Request_BuyBulra(index);
            return;
        }
        break;
    case kPopupContentsCardPack:
        if (affordable) {
            if (index == kCardPackItem) {
                Request_BuyXManCard();
            } else if (index == kOneCardItem) {
                Request_BuyOneXManCard();
            }
            return;
        }
        break;
    default:
        return;
    }
    m_pendingIndex = index;
    // The shortage popup is told how many gems are missing: a price of 300 with 120 gems held
    // passes 180.
    m_shortage->Open(this, kNotEnoughItemGem2, index, price - Account().Gem, ShortageRoad::kDelegateDelay);
}

// Common way out for requests that need at most an item index. The touch goes off before sending,
// and TakeReply gives it back when the answer comes. Index 0 means that no item is named in the
// query.
void TreasurePopup::SendRequest(kHTTPSendAPI id, const char* operation, int itemIndex,
                                void (TreasurePopup::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
    SetTouchEnable(false);
    ServerQuery query = ServerQuery::ForAccount(operation, Account(), true);
    if (itemIndex != 0) {
        query.Int("itemidx", itemIndex);
    }
    PopupRequest::Send(this, id, query, handler);
}

bool TreasurePopup::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& reply) {
    const bool taken = PopupRequest::Receive(this, id, response, reply, nullptr);
    // Runs for a failed reply as well, so an error does not leave the shop without touch. It also
    // comes before the caller opens its thanks box or reveal.
    Reactivate();
    return taken;
}

void TreasurePopup::Request_BuyGold(int itemIndex) {
    // Turns the index into a position from 0 to 4 for the event number: 51010003 gives 2 and so
    // event 40244. An index outside the five packs sends no event, but the purchase is still
    // requested.
    const int pack = itemIndex - kFirstGoldPack;
    if (pack >= 0 && pack < kGoldPackCount) {
        PlatformManager::sharedPlatformManager()->SendTrackEvent(kFirstGoldTrackEvent + pack);
    }
    SendRequest(API_BUY_GOLD, "buy_gold", itemIndex, &TreasurePopup::Response_BuyGold);
}

void TreasurePopup::Request_BuyBulra(int itemIndex) {
    PlatformManager::sharedPlatformManager()->SendTrackEvent(kBulraTrackEvent);
    SendRequest(API_BUY_BULRA, "buy_bulra", itemIndex, &TreasurePopup::Response_BuyBulra);
}

void TreasurePopup::Request_BuyXManCard() {
    SendRequest(API_BUY_XMANCARD, "buy_xmancard", 0, &TreasurePopup::Response_BuyXManCard);
}

void TreasurePopup::Request_BuyOneXManCard() {
    SendRequest(API_BUY_ONEXMANCARD, "buy_onexmancard", 0, &TreasurePopup::Response_BuyOneXManCard);
}

void TreasurePopup::Response_BuyGold(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!TakeReply(API_BUY_GOLD, response, reply)) {
        return;
    }
    PlayPurchaseSound();
    // The balances are taken from the reply and not worked out here from the price. They must be
    // stored before RefreshTopBar, which has the scene update its asset display.
    Account().SetGemFromReply(reply);
    Account().SetGoldFromReply(reply);
    RefreshTopBar();
    // Opened without the shop as delegate, so closing the thanks box calls none of the shop's
    // closing handlers.
    OpenMessage(kThanksText, kPopupBtn10, kPopupZOrder, eng::Node::kInvalidTag, false);
}

void TreasurePopup::Response_BuyBulra(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!TakeReply(API_BUY_BULRA, response, reply)) {
        return;
    }
    PlayPurchaseSound();
    Account().SetGemFromReply(reply);
    Account().SetBulraFromReply(reply);
    RefreshTopBar();
    OpenMessage(kThanksText, kPopupBtn10, kPopupZOrder, eng::Node::kInvalidTag, false);
}

void TreasurePopup::Response_BuyXManCard(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_BUY_XMANCARD, response, reply)) {
        CardsBought(reply, ShopReveal::Face::CardPack);
    }
}

void TreasurePopup::Response_BuyOneXManCard(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_BUY_ONEXMANCARD, response, reply)) {
        CardsBought(reply, ShopReveal::Face::OneCard);
    }
}

// Shared end of both card purchases; the face tells the reveal which of them it shows.
// BoughtCards::Store turns the reply into the cards that the reveal is given, and the gem balance
// is stored before the top bar is refreshed.
void TreasurePopup::CardsBought(const Json::Value& reply, ShopReveal::Face face) {
    Account().SetGemFromReply(reply);
    ShopReveal::Open(this, face, BoughtCards::Store(reply), 0);
    RefreshTopBar();
}

void TreasurePopup::RefreshTopBar() {
    // Without a running game scene there is no top bar to refresh and the call does nothing.
    if (BaseScene* scene = RunningGameScene()) {
        scene->UpdateAssetInfo();
    }
}

// Ends what the gem case of RequestContents began. Busy must be cleared first, or the Reactivate
// at the end would leave everything off.
void TreasurePopup::PurchaseEnded(Outcome outcome, int gameItemIdx) {
    SetBusy(false);
    if (outcome == Outcome::StoreFailed) {
        // The message is added before Reactivate runs, so that call finds a popup open on the shop
        // and leaves the touch off.
        if (MessagePopup* failed = BaseScene::ShowMessagePopup(kStoreFailedText)) {
            failed->setPosition(kStoreFailedPosition);
            failed->SetParentType(this, POPUP_PARENT_POPUP);
            addChild(failed, 0);
        }
    }
    // Tile number from 1: 51010006 gives 1 and 51010010 gives 5. The range check stands before the
    // array access, so an item outside the gem packs touches no badge; a tile built without a
    // badge is skipped too.
    const int tile = gameItemIdx - kFirstGemPack + 1;
    if (outcome == Outcome::Granted && tile >= 1 && tile <= kGemPackTiles && m_saleBadges[tile - 1]) {
        m_saleBadges[tile - 1]->setVisible(false);
    }
    Reactivate();
}
