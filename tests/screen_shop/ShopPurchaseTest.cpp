// Gold, Bulra and hero cards bought for gems through the purchase confirmation.
#include "ShopTest.h"

#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "resources/LabelTTF.h"
#include "scenes/XManCardSelectPopup.h"

#include <tuple>

namespace shop_test {
namespace {

// Adds no code to ShopTest, but CardGateTest and SaleFaultTest derive from it, so a helper or
// SetUp placed here would reach them too.
class ShopPurchaseTest : public ShopTest {};

// SetUp has already signed the account in, so the balances set on the server below can reach the
// account only through the purchase's reply. That makes the checks on Gem and Gold prove that the
// reply was stored.
TEST_F(ShopPurchaseTest, AGoldPackIsBoughtOnTheConfirmationsYesAndTheTopBarShowsTheNewMoney) {
    TreasurePopup* shop = OpenShopOn(kTreasureTypeGold);
    ASSERT_NE(shop, nullptr);
    tap(shop->GetTile(51010002));
    auto* confirmation = dynamic_cast<BuyPopup*>(shop->getChildByTag(kTagBuyPopup));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->GetContents(), kPopupContentsGold);
    EXPECT_EQ(shop->GetChildPopupCount(), 1);
    settle();
    EXPECT_TRUE(requestsOf("buy_gold.do").empty()) << "the tap only asks";

    server.setState("Gem", 70);
    server.setState("Gold", 15500);
    TapPopupButton(confirmation, kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_gold.do"));
    const auto sent = requestsOf("buy_gold.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("itemidx"), "51010002");
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    // The account ends above the server's state by a fixed share: 70 gems become 90 and 15500 gold
    // becomes 16000. The other purchases here show the same 20 gems on top, such as 68 to 88 for
    // the Bulra pack.
    EXPECT_EQ(account().Gem, 90);
    EXPECT_EQ(account().Gold, 16000);
    EXPECT_EQ(Scene()->m_pGemLabel->getString(), "90");
    EXPECT_FALSE(shop->IsBusy());
    ASSERT_NE(MessageOf(shop, 40010038), nullptr);
    const auto track = java->callsOf("com/Platform/PlatformManager", "SendTrackEvent");
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].describe(), "com/Platform/PlatformManager.SendTrackEvent(I)V (40243)");
}

// For gold the gems are checked when the confirmation is answered, not at the tap on the tile:
// with 40 gems the confirmation still opens, and its YES leads to the shortage popup in place of a
// request. Card tiles refuse at the tap, as CardGateTest shows.
TEST_F(ShopPurchaseTest, TooFewGemsOpenTheShortageAfterTheConfirmationAndItsYesOnlyClosesIt) {
    account().Gem = 40;
    TreasurePopup* shop = OpenShopOn(kTreasureTypeGold);
    ASSERT_NE(shop, nullptr);
    BuyThroughConfirmation(51010003);
    EXPECT_EQ(shop->getChildByTag(kTagNotEnoughPopup), nullptr) << "not inside the confirmation's answer";
    // The shortage popup comes with a delay: it must be absent right after the YES and present
    // once this wait is over.
    seconds(0.15);
    auto* shortage = dynamic_cast<NotEnoughPopup*>(shop->getChildByTag(kTagNotEnoughPopup));
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughItemGem2);
    EXPECT_EQ(shortage->GetAmount(), 10);
    EXPECT_EQ(shortage->GetIndex(), 51010003);
    TapPopupButton(shortage, kTagPopupStandardButton);
    seconds(0.3);
    EXPECT_EQ(shop->getChildByTag(kTagNotEnoughPopup), nullptr);
    EXPECT_EQ(shop->getChildByTag(kTagTreasurePopup), nullptr) << "no second shop";
    EXPECT_EQ(shop->GetChildPopupCount(), 0);
    EXPECT_TRUE(requestsOf("buy_gold.do").empty());
    EXPECT_EQ(account().Gem, 40);
}

TEST_F(ShopPurchaseTest, ABulraPackStoresTheStaminaAndItsRechargeTimerRule) {
    server.setState("Gem", 68);
    server.setState("Bulra", 22);
    TreasurePopup* shop = OpenShopOn(kTreasureTypeBulra);
    ASSERT_NE(shop, nullptr);
    BuyThroughConfirmation(51010012);
    ASSERT_TRUE(awaitRequests("buy_bulra.do"));
    EXPECT_EQ(requestsOf("buy_bulra.do")[0].fields.at("itemidx"), "51010012");
    EXPECT_EQ(account().Gem, 88);
    EXPECT_EQ(account().Bulra, 25);
    // The fixture account signs in with 15 Bulra and 180.5 on the timer, so the purchase has to
    // stop a timer that is running. The state's 22 arrives as 25, which is past the limit of 20.
    EXPECT_LE(account().BulraRechargeTimer, 0) << "stopped at 20 or more";
    EXPECT_NE(MessageOf(shop, 40010038), nullptr);
    const auto track = java->callsOf("com/Platform/PlatformManager", "SendTrackEvent");
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track[0].describe(), "com/Platform/PlatformManager.SendTrackEvent(I)V (40234)");
}

TEST_F(ShopPurchaseTest, TheCardPackStoresItsFourCardsAsNewAndRevealsThem) {
    server.setState("Gem", 20);
    TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
    ASSERT_NE(shop, nullptr);
    const std::size_t owned = account().XmanCardInfoMap.size();
    BuyThroughConfirmation(51010021);
    ASSERT_TRUE(awaitRequests("buy_xmancard.do"));
    EXPECT_EQ(account().Gem, 40);
    ASSERT_EQ(account().XmanCardInfoMap.size(), owned + 4);
    // The map is keyed by the card's own number, not by XManBaseIdx. Reading with at() makes a
    // missing card fail the test, where [] would quietly add an empty one.
    const XmanCardInfo& third = account().XmanCardInfoMap.at(903);
    EXPECT_EQ(third.XManBaseIdx, 72000500);
    EXPECT_EQ(third.XManLevel, 2);
    EXPECT_EQ(third.IsNew, 1);
    EXPECT_EQ(third.XManPrevLevel, 0);
    EXPECT_EQ(shop->GetChildPopupCount(), 1) << "the reveal sits on the shop";
    // RevealOn returns the popup only once it can be closed, so the back key below is ignored by a
    // reveal that a touch does close.
    XManCardSelectPopup* reveal = RevealOn(shop);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetCardCount(), 4);
    EXPECT_NE(reveal->GetCardFace(2), nullptr);
    EXPECT_TRUE(showsText(reveal, Text(40030015)));
    backKey();
    EXPECT_EQ(find<XManCardSelectPopup>(shop), reveal) << "the back key leaves the reveal open";
    EXPECT_EQ(Shop(), shop);
    tapAt(eng::Vec2(480, 320));
    EXPECT_EQ(find<XManCardSelectPopup>(shop), nullptr);
    EXPECT_EQ(shop->GetChildPopupCount(), 0);
}

TEST_F(ShopPurchaseTest, TheSingleCardRevealsItsOneCard) {
    server.setState("Gem", 55);
    TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
    ASSERT_NE(shop, nullptr);
    BuyThroughConfirmation(51010022);
    ASSERT_TRUE(awaitRequests("buy_onexmancard.do"));
    EXPECT_EQ(requestsOf("buy_onexmancard.do")[0].fields.count("itemidx"), 0u);
    EXPECT_EQ(account().Gem, 75);
    EXPECT_EQ(account().XmanCardInfoMap.at(911).XManBaseIdx, 72000400);
    XManCardSelectPopup* reveal = RevealOn(shop);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetCardCount(), 1);
    EXPECT_TRUE(showsText(reveal, Text(40030023)));
}

TEST_F(ShopPurchaseTest, ACardReplyWithoutCardsRevealsNothingAndTheShopStaysUsable) {
    // The reply carries an empty list here. The shop must then add no reveal and still answer its
    // close button.
    server.setState("BoughtCard", Json::Value(Json::arrayValue));
    TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
    ASSERT_NE(shop, nullptr);
    BuyThroughConfirmation(51010022);
    ASSERT_TRUE(awaitRequests("buy_onexmancard.do"));
    EXPECT_EQ(shop->GetChildPopupCount(), 0);
    EXPECT_EQ(find<XManCardSelectPopup>(shop), nullptr);
    tap(shop->GetCloseButton());
    EXPECT_EQ(Shop(), nullptr);
}

// One tap on a card tile, with the text id of the refusal expected. The rows pin each limit from
// both sides: 56 cards leave room for one more and 57 do not, 25 gems are enough for the single
// card and 24 are not, 60 are enough for the pack and 59 are not.
struct CardGateCase {
    const char* label;
    int item;
    int gems;
    std::size_t cards;
    // 0: the confirmation opens.
    int message;
};

// The parameter comes through WithParamInterface because ShopPurchaseTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class CardGateTest : public ShopPurchaseTest, public ::testing::WithParamInterface<CardGateCase> {};

TEST_P(CardGateTest, ACardTileAsksForConfirmationOnlyWithRoomAndTheGemsItCosts) {
    const CardGateCase& c = GetParam();
    TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
    ASSERT_NE(shop, nullptr);
    // Set after the shop has opened, so the tile must judge by the account as it stands at the
    // tap.
    account().Gem = c.gems;
    auto& cards = account().XmanCardInfoMap;
    // Adds cards until the map has the wanted size. From the fixture's 5 cards, a case of 57 adds
    // 52, numbered 100001 to 100052, and a case of 5 adds none. A number already taken would be
    // overwritten and the loop would go on, since it watches the size.
    for (int number = 100001; cards.size() < c.cards; ++number) {
        cards[number] = XmanCardInfo{number, 72000100, 1, 0, 0, 0};
    }
    tap(shop->GetTile(c.item));
    if (c.message == 0) {
        EXPECT_NE(shop->getChildByTag(kTagBuyPopup), nullptr);
        return;
    }
    EXPECT_EQ(shop->getChildByTag(kTagBuyPopup), nullptr);
    MessagePopup* message = MessageOf(shop, c.message);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getZOrder(), 0);
    TapPopupButton(message, kTagPopupStandardButton);
    EXPECT_EQ(shop->GetChildPopupCount(), 0);
    tap(shop->GetTabArea(kTreasureTypeGold));
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGold) << "the shop answers touches again";
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cards, CardGateTest,
                         ::testing::Values(CardGateCase{"OneCardWithRoom", 51010022, 25, 56, 0},
                                           CardGateCase{"OneCardFull", 51010022, 25, 57, 40030026},
                                           CardGateCase{"FullEvenWithGems", 51010021, 500, 57, 40030026},
                                           // The pack costs 60 gems: not a fixed 20.
                                           CardGateCase{"PackBelowItsPrice", 51010021, 59, 5, 34010005},
                                           CardGateCase{"PackAtItsPrice", 51010021, 60, 5, 0},
                                           CardGateCase{"OneCardBelowItsPrice", 51010022, 24, 5, 34010005}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SaleCase {
    const char* label;
    kTreasureType tab;
    int item;
    const char* operation;
};

class SaleFaultTest : public ShopPurchaseTest,
                      public ::testing::WithParamInterface<std::tuple<SaleCase, ReplyFault>> {};

TEST_P(SaleFaultTest, AFailedReplyShowsTheCommunicatorsPopupAndChangesNothing) {
    const auto& [sale, fault] = GetParam();
    fault.ApplyTo(server, sale.operation);
    TreasurePopup* shop = OpenShopOn(sale.tab);
    ASSERT_NE(shop, nullptr);
    // This must be a copy: account() gives access to the live data, and a reference would compare
    // the account with itself.
    const AccountInfo before = account();
    BuyThroughConfirmation(sale.item);
    ASSERT_TRUE(awaitRequests(sale.operation));
    EXPECT_EQ(account().Gem, before.Gem);
    EXPECT_EQ(account().Gold, before.Gold);
    EXPECT_EQ(account().Bulra, before.Bulra);
    EXPECT_EQ(account().XmanCardInfoMap.size(), before.XmanCardInfoMap.size());
    EXPECT_FALSE(shop->IsBusy());
    // The kind of fault decides where the popup is looked for: an error code is reported on the
    // shop itself, the other kinds somewhere under the scene.
    if (fault.kind == ReplyFault::kErrorCode) {
        MessagePopup* error = MessageOf(shop, kFaultMessage);
        ASSERT_NE(error, nullptr) << "on the shop";
        TapPopupButton(error, kTagPopupStandardButton);
        tap(shop->GetCloseButton());
        EXPECT_EQ(Shop(), nullptr) << "and the shop can be closed";
    } else {
        EXPECT_NE(find<MessagePopup>(Scene(), [](MessagePopup* m) { return m->getParent() != nullptr; }),
                  nullptr)
            << "on the scene";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sales, SaleFaultTest,
    ::testing::Combine(::testing::Values(SaleCase{"Gold", kTreasureTypeGold, 51010001, "buy_gold.do"},
                                         SaleCase{"Bulra", kTreasureTypeBulra, 51010011, "buy_bulra.do"},
                                         SaleCase{"CardPack", kTreasureTypeCard, 51010021, "buy_xmancard.do"},
                                         SaleCase{"OneCard", kTreasureTypeCard, 51010022,
                                                  "buy_onexmancard.do"}),
                       ::testing::ValuesIn(kReplyFaults)),
    [](const auto& info) {
        // Combine pairs each sale with each fault, so the sale's label alone would repeat; joining
        // both labels gives each pair its own name.
        return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).label;
    });

} // namespace
} // namespace shop_test
