// Gem packs bought with real money: the store purchase road through the stand-in Java side's store.
#include "ShopTest.h"
#include "StandInStore.h"

#include "app/BasePopup.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/StorePurchase.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

namespace shop_test {
namespace {

using testing_support::StandInStore;

// This pack's bought flag is GemPackBought[1] and its sale badge is number 2, so the badge number
// is one higher than the flag's index.
constexpr int kPack = 51010007;
// This is 2^53 + 1, the first positive whole number a double cannot hold. A key that passed
// through a double on its way would come back as 9007199254740992 and fail the comparisons with
// this text.
const char kKey[] = "9007199254740993";

class ShopStoreTest : public ShopTest {
protected:
    // The gem tab open and the pack's confirmation answered: check_billingitem.do has been answered.
    TreasurePopup* BuyPack(StandInStore::Answer answer) {
        // The store's answer is set up before the tile is tapped, because the Purchase call can
        // follow as soon as the billing reply is in.
        StandInStore::Play(*java, answer);
        TreasurePopup* shop = OpenShop();
        if (!shop) {
            return nullptr;
        }
        BuyThroughConfirmation(kPack);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, so it cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(awaitRequests("check_billingitem.do"));
        return shop;
    }
    std::vector<eng::JavaCall> Purchases() const {
        return java->callsOf("com/Platform/PlatformManager", "Purchase");
    }
};

// Follows one purchase through its stations: check_billingitem.do for the pack, the Java Purchase
// call with the product's name, check_billingreceipt2.do, PurchaseFinish, and buy_gem.do for the
// grant. The same billing key must appear in the receipt check and in the grant. The state's 630
// gems arrive as 650.
TEST_F(ShopStoreTest, AGemPackIsBoughtThroughTheStoreAndGrantedWithItsBillingKey) {
    server.setState("Gem", 630);
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Pays);
    ASSERT_NE(shop, nullptr);
    const auto billing = requestsOf("check_billingitem.do");
    EXPECT_TRUE(billing[0].enciphered);
    EXPECT_EQ(billing[0].fields.at("itemidx"), "51010007");
    EXPECT_EQ(billing[0].fields.at("devicekind"), "1");

    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    ASSERT_EQ(Purchases().size(), 1u);
    EXPECT_EQ(Purchases()[0].describe(),
              "com/Platform/PlatformManager.Purchase(Ljava/lang/String;)V (\"gem_550\")");
    const auto receipt = requestsOf("check_billingreceipt2.do");
    ASSERT_EQ(receipt.size(), 1u);
    EXPECT_EQ(receipt[0].fields.at("billingkey"), kKey);
    EXPECT_EQ(java->callsOf("com/Platform/PlatformManager", "PurchaseFinish").size(), 1u);
    const auto grant = requestsOf("buy_gem.do");
    ASSERT_EQ(grant.size(), 1u);
    EXPECT_TRUE(grant[0].enciphered);
    EXPECT_EQ(grant[0].fields.at("billingkey"), kKey);

    EXPECT_EQ(account().Gem, 650);
    EXPECT_EQ(Scene()->m_pGemLabel->getString(), "650");
    EXPECT_NE(MessageOf(shop, 40010038), nullptr);
    EXPECT_EQ(account().GemPackBought[1], 1);
    EXPECT_EQ(account().ShowADUI, 1);
    EXPECT_FALSE(shop->GetSaleBadge(2)->isVisible());
    EXPECT_TRUE(shop->GetSaleBadge(3)->isVisible());
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_FALSE(StorePurchase::sharedStorePurchase()->IsUnderWay());
}

// Waits holds the purchase open until the test raises kPaid. In between, the tile, the close
// button and a direct Start are all refused, and Start must return false without sending a second
// check_billingitem.do. The key sent at the end shows that the first purchase was left untouched.
TEST_F(ShopStoreTest, DuringTheStoreDialogueTheShopIsBusyAndASecondPurchaseIsRefused) {
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Waits);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(Purchases().size(), 1u);
    EXPECT_TRUE(shop->IsBusy());
    tap(shop->GetTile(51010008));
    EXPECT_EQ(shop->getChildByTag(kTagBuyPopup), nullptr) << "a second tap opens nothing";
    tap(shop->GetCloseButton());
    EXPECT_EQ(Shop(), shop) << "nor does the shop close";
    EXPECT_FALSE(StorePurchase::sharedStorePurchase()->Start(shop, 51010009, StorePurchase::Grant::Gems));
    settle();
    EXPECT_EQ(requestsOf("check_billingitem.do").size(), 1u);

    java->raise(StandInStore::kPaid, "{}");
    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    EXPECT_EQ(requestsOf("buy_gem.do")[0].fields.at("billingkey"), kKey) << "the first purchase's key";
    EXPECT_FALSE(shop->IsBusy());
}

// The purchase is kept by the shared StorePurchase and must outlive the popup that began it.
// Replacing the scene removes the shop; the payment raised afterwards still brings the grant, the
// pack's flag and the top bar's 600, and the thanks message moves to the new scene.
TEST_F(ShopStoreTest, APaidPurchaseIsGrantedEvenWhenTheShopHasGoneMeanwhile) {
    server.setState("Gem", 580);
    ASSERT_NE(BuyPack(StandInStore::Answer::Waits), nullptr);
    runScene(BaseScene::MakeScene<TopBarScene>());
    ASSERT_EQ(Shop(), nullptr);

    java->raise(StandInStore::kPaid, "{}");
    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    EXPECT_EQ(requestsOf("buy_gem.do")[0].fields.at("billingkey"), kKey);
    EXPECT_EQ(account().Gem, 600);
    EXPECT_EQ(Scene()->m_pGemLabel->getString(), "600");
    EXPECT_EQ(account().GemPackBought[1], 1);
    EXPECT_NE(MessageOf(Scene(), 40010038), nullptr) << "the thanks on the scene";
    EXPECT_FALSE(StorePurchase::sharedStorePurchase()->IsUnderWay());
}

TEST_F(ShopStoreTest, ACancelledPurchaseGrantsNothingAndSaysSoAboveTheCentre) {
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Cancels);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(framesUntil([&] { return MessageOf(shop, 40010026) != nullptr; }));
    MessagePopup* failed = MessageOf(shop, 40010026);
    EXPECT_EQ(failed->GetFrame()->getPosition(), eng::Vec2(480, 400));
    EXPECT_EQ(failed->getZOrder(), 0);
    // Settles before checking for the absence of a grant, so that a late request would still be
    // caught.
    settle();
    EXPECT_TRUE(requestsOf("buy_gem.do").empty());
    EXPECT_EQ(account().Gem, 100);
    EXPECT_FALSE(shop->IsBusy());
    TapPopupButton(failed, kTagPopupStandardButton);
    tap(shop->GetCloseButton());
    EXPECT_EQ(Shop(), nullptr);
}

TEST_F(ShopStoreTest, AFailedReceiptCheckAndTheStoresFailureGrantNothing) {
    server.answerErrorCode("check_billingreceipt2.do", kFaultCode);
    // The Purchase call itself sets off the receipt check, while Waits holds back the store's
    // final answer. The test raises that answer by hand as kFailed, after the refused receipt has
    // been checked.
    java->raiseOnCall("com/Platform/PlatformManager", "Purchase", StandInStore::kReceiptCheck,
                      StandInStore::kPurchaseRecord, 1);
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Waits);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(awaitRequests("check_billingreceipt2.do"));
    EXPECT_NE(MessageOf(shop, kFaultMessage), nullptr) << "the bridge's error on the shop";
    // PurchaseFinish depends on the receipt check: it is called once in the good purchase and must
    // not be called after a refused one.
    EXPECT_TRUE(java->callsOf("com/Platform/PlatformManager", "PurchaseFinish").empty());
    java->raise(StandInStore::kFailed, "");
    ASSERT_TRUE(framesUntil([&] { return !shop->IsBusy(); }));
    settle();
    EXPECT_TRUE(requestsOf("buy_gem.do").empty());
    EXPECT_EQ(account().Gem, 100);
    EXPECT_EQ(account().GemPackBought[1], 0);
}

class BillingFaultTest : public ShopStoreTest, public ::testing::WithParamInterface<ReplyFault> {};

// The store is set to pay, so a purchase started in spite of the fault would leave its call in
// Purchases().
TEST_P(BillingFaultTest, AFailedBillingReplyStartsNoStorePurchase) {
    GetParam().ApplyTo(server, "check_billingitem.do");
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Pays);
    ASSERT_NE(shop, nullptr);
    settle();
    EXPECT_TRUE(Purchases().empty());
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_FALSE(StorePurchase::sharedStorePurchase()->IsUnderWay());
    EXPECT_EQ(account().Gem, 100);
}

INSTANTIATE_TEST_SUITE_P(Faults, BillingFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// The key is a Json::Value because its JSON type matters: the real number 1.5 and the text "12"
// are both refused. These two rows keep the product gem_550, so the key alone stops them.
struct BillingReplyCase {
    const char* label;
    Json::Value key;
    const char* productId;
};

class BillingReplyTest : public ShopStoreTest, public ::testing::WithParamInterface<BillingReplyCase> {};

TEST_P(BillingReplyTest, ABillingReplyWithoutAnIntegralKeyOrAProductBuysNothing) {
    server.setState("BillingKey", GetParam().key);
    server.setState("BillingPID", GetParam().productId);
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Pays);
    ASSERT_NE(shop, nullptr);
    settle();
    EXPECT_TRUE(Purchases().empty());
    EXPECT_FALSE(shop->IsBusy());
    tap(shop->GetCloseButton());
    EXPECT_EQ(Shop(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replies, BillingReplyTest,
                         ::testing::Values(BillingReplyCase{"RealKey", Json::Value(1.5), "gem_550"},
                                           BillingReplyCase{"TextKey", Json::Value("12"), "gem_550"},
                                           BillingReplyCase{"NoProduct", Json::Value(12), ""}),
                         [](const auto& info) { return std::string(info.param.label); });

class GrantFaultTest : public ShopStoreTest, public ::testing::WithParamInterface<ReplyFault> {};

// Here the fault comes after the store has paid. The purchase must still come to an end, with the
// shop free and StorePurchase no longer under way, while the gems, the pack's flag, ShowADUI and
// the sale badge stay as they were.
TEST_P(GrantFaultTest, AFailedGrantShowsThePopupAndCreditsNothing) {
    GetParam().ApplyTo(server, "buy_gem.do");
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Pays);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    EXPECT_EQ(account().Gem, 100);
    EXPECT_EQ(account().GemPackBought[1], 0);
    EXPECT_EQ(account().ShowADUI, 0);
    EXPECT_TRUE(shop->GetSaleBadge(2)->isVisible());
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_FALSE(StorePurchase::sharedStorePurchase()->IsUnderWay());
    if (GetParam().kind == ReplyFault::kErrorCode) {
        EXPECT_NE(MessageOf(shop, kFaultMessage), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, GrantFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// The bought flag follows the item named in the grant, not the tile that was tapped. The state
// names 51010016 while kPack is being bought, so the gems rise to 220 but flags 1 to 4 stay at 0
// and the pack keeps its badge.
TEST_F(ShopStoreTest, AGrantOfAnotherItemCreditsTheGemsAndMarksNoPack) {
    server.setState("GameItemIdx", 51010016);
    server.setState("Gem", 200);
    TreasurePopup* shop = BuyPack(StandInStore::Answer::Pays);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(awaitRequests("buy_gem.do"));
    EXPECT_EQ(account().Gem, 220);
    for (int pack = 1; pack < 5; ++pack) {
        EXPECT_EQ(account().GemPackBought[pack], 0) << pack;
    }
    EXPECT_TRUE(shop->GetSaleBadge(2)->isVisible());
}

// A buyer of the event package, as the event popups are.
class PackageBuyer : public BasePopup, public StorePurchaseBuyer {
public:
    static PackageBuyer* create() { return eng::createAutoreleased<PackageBuyer>(); }
    bool init() override {
        return initWithSize(eng::Size(400, 300), "popup_small_01.png", kPopupBtn10, false);
    }
    // The buyer offers itself as the host, and the thanks message is later found on it.
    BasePopup* PurchaseHost() override { return this; }
    // Outcomes are collected in a list so that a purchase reported as ended twice would show.
    void PurchaseEnded(Outcome outcome, int) override { outcomes.push_back(outcome); }
    std::vector<Outcome> outcomes;
};

// StorePurchase needs no shop, only a StorePurchaseBuyer. Grant::Package makes the paid purchase
// end in buy_packageitem.do, and the reply's gold, items and card all go into the account: the
// state's 20000 gold becomes 20500.
TEST_F(ShopStoreTest, ThePackageGrantStoresItsMoneyItemsAndCardAndEndsTheSale) {
    StandInStore::Play(*java, StandInStore::Answer::Pays);
    server.setState("Gold", 20000);
    // The event has to be on beforehand, or finding it off at the end would prove nothing.
    ASSERT_TRUE(GGGameData::sharedGameData()->IsEventTypeOn(1));
    PackageBuyer* buyer = PackageBuyer::create();
    ASSERT_NE(buyer, nullptr);
    buyer->setPosition(eng::Vec2(480, 320));
    buyer->SetParentType(Scene(), POPUP_PARENT_SCENE);
    Scene()->addChild(buyer, kPopupZOrder);
    ASSERT_TRUE(StorePurchase::sharedStorePurchase()->Start(buyer, 53010001, StorePurchase::Grant::Package));
    ASSERT_TRUE(awaitRequests("buy_packageitem.do"));
    EXPECT_EQ(requestsOf("check_billingitem.do")[0].fields.at("itemidx"), "53010001");
    EXPECT_EQ(requestsOf("buy_packageitem.do")[0].fields.at("billingkey"), kKey);
    EXPECT_TRUE(requestsOf("buy_gem.do").empty());
    ASSERT_EQ(buyer->outcomes,
              std::vector<StorePurchaseBuyer::Outcome>{StorePurchaseBuyer::Outcome::Granted});
    EXPECT_EQ(account().Gold, 20500);
    EXPECT_EQ(account().ItemInfoMap.at(52010001).ItemNum, 5);
    EXPECT_EQ(account().XmanCardInfoMap.at(931).XManBaseIdx, 72000300);
    EXPECT_EQ(account().TopBarCardBadge, 1);
    EXPECT_FALSE(GGGameData::sharedGameData()->IsEventTypeOn(1));
    EXPECT_EQ(account().ShowADUI, 1);
    EXPECT_NE(MessageOf(buyer, 40010038), nullptr);
}

} // namespace
} // namespace shop_test
