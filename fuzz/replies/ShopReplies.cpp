// The shop's replies (its purchases for gems and its free offers) and the store purchase road's billing
// and grant replies, each fed to the step of the road that waits for it.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "platform/PlatformCode.h"
#include "popups/cards_shop/StorePurchase.h"
#include "popups/cards_shop/TreasurePopup.h"

namespace {

constexpr char kBilling[] = R"({"ErrorCode":1,"PID":"gem_550","BillingKey":9007199254740993})";

TreasurePopup* OpenShop(BaseScene* scene) {
    TreasurePopup* shop = TreasurePopup::create(kTreasureTypeGem);
    if (shop) {
        shop->SetParentType(scene, POPUP_PARENT_SCENE);
        scene->addChild(shop, kPopupZOrder);
    }
    return shop;
}

template <void (TreasurePopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void ShopReply(BaseScene* scene, std::string_view body) {
    if (TreasurePopup* shop = OpenShop(scene)) {
        (shop->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

// The road up to the step whose reply the body is; whatever the body does, the road ends, so the next
// input starts a purchase of its own.
void Billing(BaseScene* scene, std::string_view body) {
    StorePurchase* purchase = StorePurchase::sharedStorePurchase();
    if (purchase->Start(OpenShop(scene), 51010007, StorePurchase::Grant::Gems)) {
        purchase->Response_CheckBillingItem(nullptr, fuzzing::Reply(body));
        purchase->EventCallback(ePLAT_EVENT_PURCHASE | PlatformCode::kResultFailure, "");
    }
}

template <StorePurchase::Grant kGrant, void (StorePurchase::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Grant(BaseScene* scene, std::string_view body) {
    StorePurchase* purchase = StorePurchase::sharedStorePurchase();
    if (purchase->Start(OpenShop(scene), 51010007, kGrant)) {
        purchase->Response_CheckBillingItem(nullptr, fuzzing::Reply(kBilling));
        purchase->EventCallback(ePLAT_EVENT_PURCHASE | PlatformCode::kResultSuccess, "{}");
        (purchase->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kBuyGold("buy_gold", ShopReply<&TreasurePopup::Response_BuyGold>);
const fuzzing::RegisterReply kBuyBulra("buy_bulra", ShopReply<&TreasurePopup::Response_BuyBulra>);
const fuzzing::RegisterReply kBuyCards("buy_xmancard", ShopReply<&TreasurePopup::Response_BuyXManCard>);
const fuzzing::RegisterReply kBuyCard("buy_onexmancard", ShopReply<&TreasurePopup::Response_BuyOneXManCard>);
const fuzzing::RegisterReply kFreeCard("get_freexmancard", ShopReply<&TreasurePopup::Response_FreeXManCard>);
const fuzzing::RegisterReply kFreeGem("shop_adpop_reward", ShopReply<&TreasurePopup::Response_FreeGem>);
const fuzzing::RegisterReply kCheckBilling("check_billingitem", Billing);
const fuzzing::RegisterReply kBuyGem("buy_gem",
                                     Grant<StorePurchase::Grant::Gems, &StorePurchase::Response_BuyGem>);
const fuzzing::RegisterReply
    kBuyPackage("buy_packageitem",
                Grant<StorePurchase::Grant::Package, &StorePurchase::Response_BuyPackageItem>);

} // namespace
