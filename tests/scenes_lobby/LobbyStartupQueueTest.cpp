/*
 * Checks the queue of popups that the lobby opens after entry: which entries are queued, in what
 * order they open, and when the menu returns. The lobby tests enter with waiting entries, let one
 * second pass for each opening, and close the popup to make way for the next. An open popup or a
 * running tutorial holds the queue back, and the menu stays off until the last entry is closed or
 * dropped. Other tests call Fill() on a LobbyStartupQueue directly, without a scene, to check the
 * date rules.
 */
#include "LobbyTest.h"

#include "app/PopupTypes.h"
#include "data/TutorialManager.h"
#include "platform/FileUtils.h"
#include "popups/cards_shop/XManTrainingPopup.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/NewEventPopup.h"
#include "popups/social/RankingNationNoticePopup.h"
#include "popups/social/RankingNationPopup.h"
#include "resources/TextureCache.h"

namespace {

using lobby_test::LobbyTest;

class LobbyStartupQueueTest : public LobbyTest {
protected:
    // The event faces of the notices open on the lobby.
    std::vector<int> openFaces() const {
        // Popups of other classes are skipped, so an empty result means that no event notice is
        // open, not that no popup is.
        std::vector<int> faces;
        for (BasePopup* popup : popups()) {
            if (auto* notice = dynamic_cast<NewEventPopup*>(popup)) {
                faces.push_back(notice->GetType());
            }
        }
        return faces;
    }
    // The shop banner's picture draws its cross: a touch there closes it; the other notices have the X.
    void closeNotice(BasePopup* popup) {
        auto* notice = dynamic_cast<NewEventPopup*>(popup);
        if (notice && notice->GetType() == kShopBannerFace) {
            tapAt(notice->GetFrame()->convertToWorldSpace(kShopBannerClose));
            return;
        }
        tapClose(popup);
    }

    static constexpr int kShopBannerFace = 99;
    // In the coordinates of the notice's frame, hence the conversion before the touch.
    static constexpr eng::Vec2 kShopBannerClose{648, 429};
};

TEST_F(LobbyStartupQueueTest, NoticesOpenOneAtATimeInOrderAndTheMenuComesBackAfterTheLast) {
    account().GemSale = 2;
    account().bShowOneDay = 1;
    // One second more than a day ago, which is just enough for the sale notices 1 and 12 to be
    // queued again.
    account().FirstBillingPopupDate = static_cast<int>(GGCommonUtil::getCurrentTime() - 86401);
    PubScene* pub = enterLobby();
    EXPECT_FALSE(menuOn()) << "off while notices wait";
    EXPECT_TRUE(openFaces().empty());

    // The order is fixed by the queue and not by the order of the assignments above: bShowOneDay
    // gives face 0, the dismissal date lets 1 and 12 in, and GemSale gives 99 at the end.
    const std::vector<int> expected = {0, 1, 12, 99};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        seconds(1.0);
        ASSERT_EQ(openFaces(), std::vector<int>{expected[i]}) << "notice " << i;
        EXPECT_EQ(pub->m_nChildPopupCount, 1);
        seconds(2.0);
        EXPECT_EQ(openFaces(), std::vector<int>{expected[i]}) << "the next waits for this one to close";
        closeNotice(popups().back());
        EXPECT_TRUE(popups().empty());
        // True only in the last round: with four notices, i + 1 equals 4 after face 99, and the
        // menu must still be off after the three before it.
        EXPECT_EQ(menuOn(), i + 1 == expected.size()) << "after notice " << i;
    }
    seconds(2.0);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
}

TEST_F(LobbyStartupQueueTest,
       TheFixtureAccountMeetsTheSalesThenTheCountryNoticeWhichLeadsToTheCountryRanking) {
    // As a fresh install signs the fixture account in: the day's attendance, events 1 and 12 on and never
    // dismissed, last period's winner "KOR" never announced.
    account().AttendanceClaimable = 1;
    // Zero lies far more than a day back, so both sales count as due; the zero below does the same
    // for the country notice.
    account().FirstBillingPopupDate = 0;
    account().RankingNationNoticeDate = 0;
    PubScene* pub = enterLobby();
    EXPECT_FALSE(menuOn());

    seconds(1.0);
    ASSERT_EQ(popups().size(), 1u);
    ASSERT_NE(dynamic_cast<AttendancePopup*>(popups()[0]), nullptr) << "the calendar first";
    tapClose(popups()[0]);
    EXPECT_FALSE(menuOn()) << "the sales still wait";

    for (int face : {1, 12}) {
        seconds(1.0);
        ASSERT_EQ(openFaces(), std::vector<int>{face});
        tapClose(popups()[0]);
        EXPECT_FALSE(menuOn()) << "the country notice still waits";
    }
    seconds(1.0);
    ASSERT_EQ(popups().size(), 1u);
    auto* notice = dynamic_cast<RankingNationNoticePopup*>(popups()[0]);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetDelegate(), pub);
    EXPECT_EQ(notice->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(notice->getZOrder(), kPopupZOrder);

    // Its country-rank button: the notice goes and the country ranking takes its place.
    ASSERT_TRUE(untilAtRest(notice));
    tap(find<eng::MenuItemSprite>(notice->GetButtonMenu(), [](eng::MenuItemSprite* item) {
        return showsFrame(item->getNormalImage(), "pub_button_countryrank_n.png");
    }));
    ASSERT_EQ(popups().size(), 1u);
    auto* countries = dynamic_cast<RankingNationPopup*>(popups()[0]);
    ASSERT_NE(countries, nullptr);
    // The ranking opens without a delegate, although the notice it replaces reported to the lobby.
    // The lobby's popup count must nevertheless stay at 1 now and drop to 0 on closing.
    EXPECT_EQ(countries->GetDelegate(), nullptr);
    EXPECT_EQ(countries->GetPopupPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(countries->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(pub->m_nChildPopupCount, 1);
    EXPECT_FALSE(menuOn()) << "the lobby stays off under the country ranking";
    ASSERT_TRUE(awaitRequests("get_rankingnation.do"));

    tapClose(countries);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
    seconds(2.0);
    EXPECT_TRUE(popups().empty()) << "the queue is empty";
}

TEST_F(LobbyStartupQueueTest, TheCountryNoticesCrossOnlyClosesIt) {
    account().RankingNationNoticeDate = 0;
    PubScene* pub = enterLobby();
    seconds(1.0);
    ASSERT_EQ(popups().size(), 1u);
    ASSERT_NE(dynamic_cast<RankingNationNoticePopup*>(popups()[0]), nullptr);
    tapClose(popups()[0]);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
    // Gives a request time to go out before the count is read. None may, since the cross must not
    // lead on to the ranking.
    settle();
    EXPECT_EQ(server.requestCount("get_rankingnation.do"), 0u);
}

TEST_F(LobbyStartupQueueTest, ADroppedLastEntryStillGivesTheMenuBack) {
    account().AttendanceClaimable = 1;
    enterLobby();
    EXPECT_FALSE(menuOn());
    // Without its picture the calendar is not built.
    eng::TextureCache::instance().setPlaceholderMode(false);
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    seconds(1.0);
    eng::TextureCache::instance().setPlaceholderMode(true);
    EXPECT_TRUE(popups().empty());
    // An entry that fails to open has no close to report, so dropping it must itself give the menu
    // back; otherwise the lobby would stay locked.
    EXPECT_TRUE(menuOn());
    tap(item(10));
    EXPECT_EQ(popups().size(), 1u) << "the lobby's buttons work again";
}

TEST_F(LobbyStartupQueueTest, NoticesWaitWhileAnotherPopupIsOpen) {
    // This result opens its popup during entry, without waiting for a tick, so it is already there
    // when the queue first gets its turn.
    account().XManTrainingResult = 1;
    account().bShowOneDay = 1;
    enterLobby();
    ASSERT_EQ(popups().size(), 1u);
    ASSERT_NE(dynamic_cast<XManTrainingPopup*>(popups()[0]), nullptr);
    seconds(3.0);
    EXPECT_TRUE(openFaces().empty());

    tapClose(popups()[0]);
    // Closing an unrelated popup must not turn the menu on while the queue still holds an entry.
    EXPECT_FALSE(menuOn()) << "a notice still waits";
    seconds(1.0);
    EXPECT_EQ(openFaces(), std::vector<int>{0});
    tapClose(popups()[0]);
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyStartupQueueTest, NoticesWaitForTheTutorialToEnd) {
    // The tutorial has to be set up before the lobby is entered, as it starts on the lobby's first
    // frame.
    TutorialManager::GlobalInit();
    TutorialManager::GetInstance()->Initialize();
    // This flag leads to face 0, as bShowOneDay does in the tests above.
    account().bShowOneDayReward = 1;
    enterLobby();
    ASSERT_TRUE(TutorialManager::GetInstance()->IsTutorial())
        << "the lobby's tutorial starts on the first frame";
    seconds(3.0);
    EXPECT_TRUE(openFaces().empty());
    EXPECT_EQ(javaCallsOf("ShowTapjoy"), 0) << "nor does the offerwall open";

    // One touch ends the tutorial; the next tick then releases both the notice and the offerwall.
    tapAt({480, 320});
    ASSERT_FALSE(TutorialManager::GetInstance()->IsTutorial());
    seconds(1.0);
    EXPECT_EQ(openFaces(), std::vector<int>{0});
    EXPECT_EQ(javaCallsOf("ShowTapjoy"), 2);
    tapClose(popups()[0]);
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyStartupQueueTest, TheOfferwallOpensOnceAtTheFirstQuietTick) {
    enterLobby();
    EXPECT_EQ(javaCallsOf("ShowTapjoy"), 0);
    seconds(1.0);
    const auto calls = java->callsOf(lobby_test::kPlatformClass, "ShowTapjoy");
    // A single opening makes two calls, with arguments 4 and 6, so the count of 2 stands for one
    // opening.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args.at(0).intValue(), 4);
    EXPECT_EQ(calls[1].args.at(0).intValue(), 6);
    EXPECT_EQ(GGGameData::sharedGameData()->m_ShowOffers, 0);
    // Three more ticks add no calls once m_ShowOffers is 0.
    seconds(3.0);
    EXPECT_EQ(javaCallsOf("ShowTapjoy"), 2);
}

TEST_F(LobbyStartupQueueTest, TheCountryNoticeIsQueuedAtMostOnceAWeekAndItsDateSavedAtOnce) {
    const std::time_t now = GGCommonUtil::getCurrentTime();
    // An hour ago: the date is kept in single precision, which resolves 128 s at present-day times.
    account().RankingNationNoticeDate = static_cast<float>(now - 3600);
    LobbyStartupQueue queue;
    queue.Fill(now);
    EXPECT_TRUE(queue.IsQueued(LobbyStartupPopup::CountryNotice));
    // Fill() itself moves the date on to next Monday when it queues the notice, so the week counts
    // from queueing and not from the player closing it.
    EXPECT_EQ(account().RankingNationNoticeDate, GGCommonUtil::GetNextMonday());
    EXPECT_GT(account().RankingNationNoticeDate, static_cast<float>(now));
    std::string saved;
    // The saved file is read before any popup has opened, which shows that the date is written
    // during Fill().
    ASSERT_TRUE(eng::FileUtils::getInstance().getFileData(writable.file("ClientConfig.txt"), saved));
    EXPECT_NE(saved.find("RankingNationNoticeDate"), std::string::npos);

    LobbyStartupQueue again;
    // The same moment now lies before the stored date, so a second queue leaves the notice out.
    again.Fill(now);
    EXPECT_FALSE(again.IsQueued(LobbyStartupPopup::CountryNotice));

    account().SetRankNation("");
    account().RankingNationNoticeDate = 0;
    LobbyStartupQueue noWinner;
    noWinner.Fill(now);
    // Without a winner there is nothing to announce, even with the date at 0. Pending() covers the
    // whole queue, so no other entry has slipped in either.
    EXPECT_EQ(noWinner.Pending(), 0);
}

struct SaleCase {
    const char* name;
    // Subtracted from the present time to give the stored dismissal date.
    std::time_t secondsSinceDismissed;
    bool queued;
};

class LobbySaleNoticeTest : public LobbyTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(LobbySaleNoticeTest, ComeBackOnlyMoreThanADayAfterBeingDismissed) {
    const std::time_t now = GGCommonUtil::getCurrentTime();
    account().FirstBillingPopupDate = static_cast<int>(now - GetParam().secondsSinceDismissed);
    LobbyStartupQueue queue;
    queue.Fill(now);
    EXPECT_EQ(queue.IsQueued(LobbyStartupPopup::PackageSale), GetParam().queued);
    // Both sales share one dismissal date, so they are queued or held back together.
    EXPECT_EQ(queue.IsQueued(LobbyStartupPopup::GemSaleEvent), GetParam().queued);

    // The dismissal date stays as it was. In the 86401 case it would still let the notice in, so
    // there the missing event alone keeps it out.
    GGGameData::sharedGameData()->EraseEventType(1);
    LobbyStartupQueue withoutSale;
    withoutSale.Fill(now);
    EXPECT_FALSE(withoutSale.IsQueued(LobbyStartupPopup::PackageSale)) << "event 1 is over";
}

// The limit is strict: exactly 86400 seconds is not yet enough, and 86401 is.
INSTANTIATE_TEST_SUITE_P(Dates, LobbySaleNoticeTest,
                         ::testing::Values(SaleCase{"ExactlyADay", 86400, false},
                                           SaleCase{"ADayAndASecond", 86401, true},
                                           SaleCase{"Today", 5, false}),
                         [](const ::testing::TestParamInfo<SaleCase>& info) { return info.param.name; });

} // namespace
