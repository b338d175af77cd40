// The free offers: the free card and the free gems for a video, the offerwall, and their rest countdown.
#include "ShopTest.h"

#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/VideoReward.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/XManCardSelectPopup.h"

namespace shop_test {
namespace {

// The result codes raised as the answer to ShowAdpop. The leading byte separates the card video
// (0x0C) from the gem video (0x11), and the last digit is 1 for watched and 2 for failed.
constexpr int kCardVideoWatched = 0x0C000001;
constexpr int kCardVideoFailed = 0x0C000002;
constexpr int kGemVideoWatched = 0x11000001;
constexpr int kGemVideoFailed = 0x11000002;
const char kPlatform[] = "com/Platform/PlatformManager";

class ShopOffersTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The cover uses the first format for less than an hour and the second from an hour up, so
        // 45 minutes reads "45 min" and 240 reads "4 h 0 min".
        SetText(39010036, "%d min");
        SetText(39010038, "%d h %d min");
        SetText(34010141, "%d free cards");
    }
    // The free card ready and its tile tapped, its video answered with that result.
    TreasurePopup* WatchCardVideo(int code, const char* data) {
        // The fixture's free card is still resting, and a resting tile takes no tap, so the offer
        // is made ready before the shop opens.
        account().CanFreeXManCardMin = 0;
        // The answer has to be arranged before the tap, since the tap makes the call that raises
        // it.
        java->raiseOnCall(kPlatform, "ShowAdpop", code, data, 1);
        TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
        // ASSERT macros work only in functions returning void, so a shop that did not open is
        // handed back as null for the test to assert on.
        if (shop) {
            tap(shop->GetTile(51010020));
            frames(3);
        }
        return shop;
    }
    // The fixture's free gems are ready and the shop opens on their tab, so neither the account
    // nor the tab has to be set here.
    TreasurePopup* WatchGemVideo(int code, const char* data) {
        java->raiseOnCall(kPlatform, "ShowAdpop", code, data, 1);
        TreasurePopup* shop = OpenShop();
        if (shop) {
            tap(shop->GetTile(51010018));
            frames(3);
        }
        return shop;
    }
};

TEST_F(ShopOffersTest, AWatchedVideoGivesTheFreeCardAndTheOfferRestsFourHours) {
    TreasurePopup* shop = WatchCardVideo(kCardVideoWatched, "apv");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(java->callsOf(kPlatform, "ShowAdpop").size(), 1u);
    // The argument tells the two videos apart: 2 asks for the card video and 1 for the gem video.
    EXPECT_EQ(java->callsOf(kPlatform, "ShowAdpop")[0].describe(),
              "com/Platform/PlatformManager.ShowAdpop(I)V (2)");
    ASSERT_TRUE(awaitRequests("get_freexmancard.do"));
    EXPECT_EQ(account().XmanCardInfoMap.at(921).IsNew, 1);
    XManCardSelectPopup* reveal = RevealOn(shop);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetCardCount(), 1);
    EXPECT_TRUE(showsText(reveal, "1 free cards"));
    // Four hours of rest, in minutes: 4 * 60 = 240.
    EXPECT_EQ(account().CanFreeXManCardMin, 240);
    EXPECT_TRUE(shop->GetFreeCardCover().IsResting());
    EXPECT_FALSE(shop->GetFreeCardCover().GetMarker()->isVisible());
    EXPECT_EQ(shop->GetFreeCardCover().GetLabel()->getString(), "4 h 0 min");
    EXPECT_EQ(java->callsOf(kPlatform, "AalarmBadge")[0].describe(),
              "com/Platform/PlatformManager.AalarmBadge(II)V (4, 1)");
    EXPECT_FALSE(shop->IsBusy());
}

TEST_F(ShopOffersTest, AVideoResultWithAnotherTextSendsNothing) {
    TreasurePopup* shop = WatchCardVideo(kCardVideoWatched, "skipped");
    ASSERT_NE(shop, nullptr);
    // Time is given for a request to go out; without it, the empty list would prove nothing.
    settle();
    EXPECT_TRUE(requestsOf("get_freexmancard.do").empty());
    EXPECT_EQ(account().CanFreeXManCardMin, 0);
}

TEST_F(ShopOffersTest, WithoutAVideoTheOfferMessageGivesTheFreeCardOnItsYes) {
    TreasurePopup* shop = WatchCardVideo(kCardVideoFailed, "");
    ASSERT_NE(shop, nullptr);
    // The cast gives null both when no child has the tag and when that child is not a message
    // popup, so one assertion covers both.
    auto* offer = dynamic_cast<MessagePopup*>(shop->getChildByTag(TreasurePopup::kTagFreeCardOffer));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetStringId(), 40030009);
    EXPECT_EQ(offer->getZOrder(), kPopupZOrderLow);
    TapPopupButton(offer, kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("get_freexmancard.do"));
    EXPECT_EQ(account().CanFreeXManCardMin, 240);
}

TEST_F(ShopOffersTest, AFullCardInventoryGetsNoVideo) {
    auto& cards = account().XmanCardInfoMap;
    // The loop watches the size of the map, not the number, so the fixture's own cards count
    // towards the 60 and a number already in use only costs another pass.
    for (int number = 100001; cards.size() < 60; ++number) {
        cards[number] = XmanCardInfo{number, 72000100, 1, 0, 0, 0};
    }
    TreasurePopup* shop = WatchCardVideo(kCardVideoWatched, "apv");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(java->callsOf(kPlatform, "ShowAdpop").empty());
    EXPECT_NE(MessageOf(shop, 40030026), nullptr);

    cards.erase(cards.begin());
    // The message has to be closed first, because the tile is tapped again underneath it.
    TapPopupButton(MessageOf(shop, 40030026), kTagPopupStandardButton);
    tap(shop->GetTile(51010020));
    EXPECT_EQ(java->callsOf(kPlatform, "ShowAdpop").size(), 1u) << "59 cards leave room";
}

TEST_F(ShopOffersTest, AWatchedVideoAsksForItsGemRewardAndTheGiftBoxHoldsIt) {
    // The server is told the same value that the video reports, so the reward asked for and the
    // one granted agree.
    server.setState("VideoRewardValue", 7);
    // Starting from 0 makes the 1 checked below come from this reward and not from mail the
    // account already had.
    account().NewMailBadge = 0;
    TreasurePopup* shop = WatchGemVideo(kGemVideoWatched, "7");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(java->callsOf(kPlatform, "ShowAdpop")[0].describe(),
              "com/Platform/PlatformManager.ShowAdpop(I)V (1)");
    ASSERT_TRUE(awaitRequests("adpop_reward.do"));
    EXPECT_EQ(requestsOf("adpop_reward.do")[0].fields.at("reward"), "7");
    XManCardSelectPopup* reveal = RevealOn(shop);
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->HasCards());
    EXPECT_TRUE(showsText(reveal, Text(39010037)));
    EXPECT_TRUE(reveal->GetAmountLabel()->isVisible()) << "the gems of the video";
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(account().Gem, 100) << "the gems wait in the gift box";
    EXPECT_EQ(account().CanFreeGemMin, 240);
    EXPECT_EQ(shop->GetFreeGemCover().GetLabel()->getString(), "4 h 0 min");
    // A little over five seconds is enough for the cover to refresh. Whole minutes are shown, so
    // 240 minutes less a few seconds reads as 239, or "3 h 59 min".
    seconds(5.1);
    EXPECT_EQ(shop->GetFreeGemCover().GetLabel()->getString(), "3 h 59 min");
}

TEST_F(ShopOffersTest, WithoutAVideoTheGemOfferMessageAsksForFiveGems) {
    TreasurePopup* shop = WatchGemVideo(kGemVideoFailed, "");
    ASSERT_NE(shop, nullptr);
    auto* offer = dynamic_cast<MessagePopup*>(shop->getChildByTag(TreasurePopup::kTagFreeGemOffer));
    ASSERT_NE(offer, nullptr);
    TapPopupButton(offer, kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("adpop_reward.do"));
    // A failed video reports no amount, so the request carries the offer's own five gems.
    EXPECT_EQ(requestsOf("adpop_reward.do")[0].fields.at("reward"), "5");
}

class VideoRewardTextTest : public ShopOffersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(VideoRewardTextTest, ARewardTextThatIsNoWholeNumberAsksForNothing) {
    TreasurePopup* shop = WatchGemVideo(kGemVideoWatched, GetParam());
    ASSERT_NE(shop, nullptr);
    settle();
    EXPECT_TRUE(requestsOf("adpop_reward.do").empty());
    EXPECT_EQ(account().CanFreeGemMin, 0);
    // A refused text must also end the busy state, or the shop could not be closed afterwards.
    EXPECT_FALSE(shop->IsBusy());
}

// A sign, a space, a decimal point or a letter spoils the whole text; nothing is read up to the
// first bad character. 2147483648 is one more than the largest 32-bit int, and the last text does
// not even fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(Texts, VideoRewardTextTest,
                         ::testing::Values("", "-3", " 5", "5.0", "12a", "2147483648",
                                           "99999999999999999999"));

TEST(VideoRewardTest, OnlyDigitsWithinIntAreAReward) {
    // Zero is a valid reward and differs from nullopt, so callers have to test for a value and not
    // for a nonzero number.
    EXPECT_EQ(ParseVideoReward("0"), 0);
    EXPECT_EQ(ParseVideoReward("007"), 7);
    EXPECT_EQ(ParseVideoReward("2147483647"), 2147483647);
    EXPECT_EQ(ParseVideoReward(nullptr), std::nullopt);
    EXPECT_EQ(ParseVideoReward("+5"), std::nullopt);
    EXPECT_EQ(ParseVideoReward("2147483648"), std::nullopt);
}

TEST_F(ShopOffersTest, ARestingTileTakesNoTapAndItsCoverCountsDownUntilTheOfferIsBack) {
    // The fixture account's free card comes back in 45 minutes.
    TreasurePopup* shop = OpenShopOn(kTreasureTypeCard);
    ASSERT_NE(shop, nullptr);
    const FreeOfferCover& cover = shop->GetFreeCardCover();
    ASSERT_TRUE(cover.IsResting());
    EXPECT_EQ(cover.GetLabel()->getString(), "45 min");
    tap(shop->GetTile(51010020));
    EXPECT_TRUE(java->callsOf(kPlatform, "ShowAdpop").empty());

    // The simulated time counts as well: 45 - 30 leaves 15 minutes, less the five seconds that
    // follow, and the cover shows the 14 whole minutes left.
    clock->advance(30 * 60);
    seconds(5.1);
    EXPECT_EQ(cover.GetLabel()->getString(), "14 min");
    // Now 45 minutes and about ten seconds have passed, so the next refresh ends the rest, shows
    // the marker and sets the account's minutes to 0.
    clock->advance(15 * 60);
    seconds(5.1);
    EXPECT_FALSE(cover.IsResting());
    EXPECT_TRUE(cover.GetMarker()->isVisible());
    EXPECT_EQ(account().CanFreeXManCardMin, 0);
    tap(shop->GetTile(51010020));
    EXPECT_EQ(java->callsOf(kPlatform, "ShowAdpop").size(), 1u);
}

TEST_F(ShopOffersTest, TheCoverShowsHoursBeyondTheHour) {
    account().CanFreeXManCardMin = 125;
    // The minutes left and the time of return describe the same rest and are set together so that
    // they agree; 125 minutes is 2 * 60 + 5.
    account().NextFreeXManCardTime = FreeOfferCover::MinutesFromNow(125);
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetFreeCardCover().GetLabel()->getString(), "2 h 5 min");
    EXPECT_TRUE(shop->GetFreeGemCover().GetMarker()->isVisible()) << "the free gems are ready";
}

TEST_F(ShopOffersTest, TheFreeGoldTileOpensTheOfferwallAndWaitsForNothing) {
    TreasurePopup* shop = OpenShopOn(kTreasureTypeGold);
    ASSERT_NE(shop, nullptr);
    tap(shop->GetTile(51010019));
    ASSERT_EQ(java->callsOf(kPlatform, "ShowTapjoy").size(), 1u);
    EXPECT_EQ(java->callsOf(kPlatform, "ShowTapjoy")[0].describe(),
              "com/Platform/PlatformManager.ShowTapjoy(I)V (1)");
    // The offerwall sends the shop no answer to wait for, so a busy state set here would have
    // nothing to end it.
    EXPECT_FALSE(shop->IsBusy());
}

// One free offer to be tried against each fault; card selects which video is played, and operation
// is the request whose reply is spoiled.
struct OfferFaultCase {
    const char* label;
    bool card;
    const char* operation;
};

class OfferFaultTest : public ShopOffersTest,
                       public ::testing::WithParamInterface<std::tuple<OfferFaultCase, ReplyFault>> {};

TEST_P(OfferFaultTest, AFailedRewardReplyLeavesTheOfferReady) {
    const auto& [offer, fault] = GetParam();
    // The fault must be in place before the video is answered, because that answer sends the
    // request.
    fault.ApplyTo(server, offer.operation);
    TreasurePopup* shop =
        offer.card ? WatchCardVideo(kCardVideoWatched, "apv") : WatchGemVideo(kGemVideoWatched, "5");
    ASSERT_NE(shop, nullptr);
    // Read before the reply is awaited, so that a badge raised by the failed reply would show as a
    // difference.
    const int mailBadge = account().NewMailBadge;
    ASSERT_TRUE(awaitRequests(offer.operation));
    EXPECT_EQ(offer.card ? account().CanFreeXManCardMin : account().CanFreeGemMin, 0);
    EXPECT_EQ(account().NewMailBadge, mailBadge);
    // 921 is the card that a good reply adds, so its absence shows that nothing was granted.
    EXPECT_EQ(account().XmanCardInfoMap.count(921), 0u);
    EXPECT_FALSE(shop->IsBusy());
    // Only a reply with an error code is expected to bring up this message; for the other faults
    // the test makes no claim about one.
    if (fault.kind == ReplyFault::kErrorCode) {
        EXPECT_NE(MessageOf(shop, kFaultMessage), nullptr);
    }
}

// Combine pairs both offers with every entry of kReplyFaults, and the name joins the two labels,
// so a failure shows which offer met which fault.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferFaultTest,
    ::testing::Combine(::testing::Values(OfferFaultCase{"Card", true, "get_freexmancard.do"},
                                         OfferFaultCase{"Gems", false, "adpop_reward.do"}),
                       ::testing::ValuesIn(kReplyFaults)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).label;
    });

} // namespace
} // namespace shop_test
