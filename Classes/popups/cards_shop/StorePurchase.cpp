/*
 * Takes one store purchase from its billing check through the store's dialogue to the server's
 * grant. Start fills m_purchase and sends the first request; after that each callback checks the
 * stage, does its part and sets the next stage before it triggers the next step. TakeReply judges
 * the server's replies, while EventCallback receives the store's result. Success and failure both
 * run into End, which empties m_purchase and so makes room for the next Start.
 */
#include "popups/cards_shop/StorePurchase.h"

#include "app/BasePopup.h"
#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/RunningGameScene.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/ServerQuery.h"
#include "platform/BillingKey.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"

namespace {

constexpr int kDeviceKind = 1;
constexpr int kThanksText = 40010038;
constexpr int kPurchaseSound = 11;
const eng::Size kThanksSize(340, 230);
// The gem packs whose first purchase the account remembers, one flag each.
constexpr int kFirstGemPack = 51010006;
constexpr int kGemPackCount = 5;
// The event package's sale leaves the event list once bought.
constexpr int kPackageSaleEvent = 1;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data()->m_AccountInfo;
}

// Encrypts the whole address, base and query together, with the account's CryptoKey before it is
// handed over; the handler is called on the target with the reply.
void Send(kHTTPSendAPI id, const ServerQuery& query,
          void (StorePurchase::*handler)(eng::HttpClient*, eng::HttpResponse*), StorePurchase* target) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + query.str(), Account().CryptoKey);
    server->SendRequest(id, url, handler, target, true);
}

void PlayPurchaseSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kPurchaseSound, false);
}

void CreditGems(const Json::Value& reply) {
    AccountInfo& account = Account();
    account.SetGemFromReply(reply);
    account.ShowADUI = 1;
    // The distance from the first pack is the flag's index: item 51010008 gives 2 and sets the
    // third flag. An item outside the five, such as 51010018, gives 12 and sets none.
    const int pack = JsonRead::Int(reply, "GameItemIdx") - kFirstGemPack;
    if (pack >= 0 && pack < kGemPackCount) {
        account.GemPackBought[pack] = 1;
    }
}

void CreditPackage(const Json::Value& reply) {
    GGGameData* data = Data();
    AccountInfo& account = data->m_AccountInfo;
    account.SetGemFromReply(reply);
    account.SetGoldFromReply(reply);
    for (const Json::Value& entry : JsonRead::Array(reply, "ItemInfo")) {
        data->SetAccountItemInfo(
            ItemInfo{JsonRead::Int(entry, "ItemIdx"), JsonRead::Int(entry, "ItemNum"), 1});
    }
    // A card comes with the package only when the reply carries a base index above zero; otherwise
    // the account's cards and its badge stay as they are.
    if (JsonRead::Int(reply, "XManBaseIdx") > 0) {
        XmanCardInfo card;
        card.DBIdx = JsonRead::Int(reply, "XManDBIdx");
        card.XManBaseIdx = JsonRead::Int(reply, "XManBaseIdx");
        card.XManLevel = JsonRead::Int(reply, "XManLevel");
        card.XManExp = JsonRead::Int(reply, "XManExp");
        card.IsNew = 1;
        data->SetAccountXmanCardInfo(card);
        account.TopBarCardBadge = 1;
    }
    data->EraseEventType(kPackageSaleEvent);
    account.ShowADUI = 1;
}

} // namespace

StorePurchase* StorePurchase::sharedStorePurchase() {
    // Kept for the whole process: replies and the store's result may come after every screen has gone.
    static StorePurchase* const shared = new StorePurchase();
    return shared;
}

bool StorePurchase::Start(StorePurchaseBuyer* buyer, int itemIndex, Grant grant) {
    if (m_purchase) {
        GGCommonUtil::LOG("StorePurchase: item %d refused, another purchase is under way", itemIndex);
        return false;
    }
    // Stored before the request goes out, because TakeReply drops a reply that finds no purchase
    // in the Billing stage.
    m_purchase = Purchase{buyer, itemIndex, grant, 0, Stage::Billing};
    Send(API_CHECK_BILLINGITEM,
         ServerQuery::ForAccount("check_billingitem", Account(), true)
             .Int("itemidx", itemIndex)
             .Int("devicekind", kDeviceKind),
         &StorePurchase::Response_CheckBillingItem, this);
    return true;
}

void StorePurchase::Forget(StorePurchaseBuyer* buyer) {
    // A buyer that never started anything, or whose purchase has ended, matches nothing here, so
    // every buyer's destructor may call this.
    if (m_purchase && m_purchase->buyer == buyer) {
        m_purchase->buyer = nullptr;
    }
}

eng::Node* StorePurchase::PopupHost() const {
    if (m_purchase && m_purchase->buyer) {
        return m_purchase->buyer->PurchaseHost();
    }
    return RunningGameScene();
}

bool StorePurchase::TakeReply(int id, Stage stage, eng::HttpResponse* response, Json::Value& reply) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string body = server->EndResponse(static_cast<kHTTPSendAPI>(id), response, false);
    // A billing reply that arrives while the purchase is already in Store, for example, is logged
    // and leaves the purchase untouched.
    if (!m_purchase || m_purchase->stage != stage) {
        GGCommonUtil::LOG("StorePurchase: reply of request %d without its purchase ignored", id);
        return false;
    }
    eng::Node* host = PopupHost();
    // CheckResponse returns true for an error. The cast gives null when the host is the scene
    // rather than a popup.
    if (server->CheckResponse(body, reply, host, dynamic_cast<BasePopup*>(host))) {
        End(StorePurchaseBuyer::Outcome::Refused);
        return false;
    }
    return true;
}

void StorePurchase::Response_CheckBillingItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!TakeReply(API_CHECK_BILLINGITEM, Stage::Billing, response, reply)) {
        return;
    }
    const std::optional<std::int64_t> key = BillingKeyOf(reply);
    const std::string productId = JsonRead::String(reply, "PID");
    // Both are needed: the store sells by product id, and the grant is later asked for with the
    // key.
    if (!key || productId.empty()) {
        GGCommonUtil::LOG("StorePurchase: billing reply without a product id or an integral key; not bought");
        End(StorePurchaseBuyer::Outcome::Refused);
        return;
    }
    // Key and stage are in place before the store is called, since EventCallback accepts a result
    // only in the Store stage and SendGrant reads the key from the purchase.
    m_purchase->billingKey = *key;
    m_purchase->stage = Stage::Store;
    Account().BillingKey = *key;
    PlatformManager::sharedPlatformManager()->Purchase(this, productId.c_str());
}

void StorePurchase::EventCallback(int code, const char*) {
    // The store's dialogue may have paused them.
    GGSoundManager::sharedSoundManager()->ResumeBGM();
    GGSoundManager::sharedSoundManager()->ResumeAllEff();
    if (!m_purchase || m_purchase->stage != Stage::Store) {
        GGCommonUtil::LOG("StorePurchase: store result 0x%08x without a purchase ignored",
                          static_cast<unsigned>(code));
        return;
    }
    if (code != (ePLAT_EVENT_PURCHASE | PlatformCode::kResultSuccess)) {
        End(StorePurchaseBuyer::Outcome::StoreFailed);
        return;
    }
    SendGrant();
}

void StorePurchase::SendGrant() {
    // Relies on EventCallback having found a purchase. The stage moves first, so a second store
    // result is ignored and cannot send another grant.
    m_purchase->stage = Stage::Granting;
    const bool gems = m_purchase->grant == Grant::Gems;
    Send(gems ? API_BUY_GEM : API_BUY_PACKAGEITEM,
         ServerQuery::ForAccount(gems ? "buy_gem" : "buy_packageitem", Account(), true)
             .Int64("billingkey", m_purchase->billingKey),
         gems ? &StorePurchase::Response_BuyGem : &StorePurchase::Response_BuyPackageItem, this);
}

void StorePurchase::Response_BuyGem(eng::HttpClient*, eng::HttpResponse* response) {
    PlayPurchaseSound();
    Json::Value reply;
    if (TakeReply(API_BUY_GEM, Stage::Granting, response, reply)) {
        // The account is credited first, because Granted refreshes the scene's asset display.
        CreditGems(reply);
        Granted(reply);
    }
}

void StorePurchase::Response_BuyPackageItem(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_BUY_PACKAGEITEM, Stage::Granting, response, reply)) {
        CreditPackage(reply);
        PlayPurchaseSound();
        Granted(reply);
    }
}

void StorePurchase::Granted(const Json::Value& reply) {
    if (BaseScene* scene = RunningGameScene()) {
        scene->UpdateAssetInfo();
    }
    eng::Node* host = PopupHost();
    if (MessagePopup* thanks = MessagePopup::create(kThanksSize, kPopupBtn10, kThanksText); thanks && host) {
        thanks->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
        thanks->SetParentType(host, dynamic_cast<BasePopup*>(host) ? POPUP_PARENT_POPUP : POPUP_PARENT_SCENE);
        host->addChild(thanks, kPopupZOrder);
    }
    // Ends last: PopupHost above still needs the buyer that End clears from the purchase.
    End(StorePurchaseBuyer::Outcome::Granted, JsonRead::Int(reply, "GameItemIdx"));
}

void StorePurchase::End(StorePurchaseBuyer::Outcome outcome, int gameItemIdx) {
    // The buyer is copied out and the purchase emptied before the call, so that PurchaseEnded can
    // start a new purchase without being refused because of the old one.
    StorePurchaseBuyer* buyer = m_purchase ? m_purchase->buyer : nullptr;
    m_purchase.reset();
    if (buyer) {
        buyer->PurchaseEnded(outcome, gameItemIdx);
    }
}
