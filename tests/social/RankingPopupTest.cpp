/*
 * Checks the ranking popup's requests, its stepping through the months and its handling of failed
 * replies. Opening asks for the own rank first, and the current month's list follows a good reply
 * when the kept one is empty or older than ten minutes. Past months are fetched one at a time as
 * the previous button is tapped. The list lives in GGGameData and the rank in the account, so both
 * outlast the popup and tests can inspect or alter them between openings. The date and the
 * server's state have to be set before the step that reads them.
 */
#include "SocialTest.h"

#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/RankingPopup.h"

#include <ctime>
#include <string>

namespace {

using social_test::SocialTest;

// These positions both find the buttons and tell step() and isEnabled() which one is meant.
const eng::Vec2 kClose(813, 536);
const eng::Vec2 kPrevious(365, 468);
const eng::Vec2 kNext(795, 468);
// Mid-month, so that the month is the same in any time zone.
constexpr std::time_t kMidJanuary2024 = 1705320000;
// Noon UTC on the 15th, like the January one.
constexpr std::time_t kMidDecember2015 = 1450180800;

class RankingPopupTest : public SocialTest {
protected:
    // The rank button, the own rank and (when due) the month's list arrived.
    RankingPopup* openRanking() {
        // Counted before opening, so that a repeated opening waits for its own request: after one
        // earlier opening this is 1 and the wait is for 2. Waiting for a fixed 1 would be met at
        // once by the old request.
        const std::size_t asked = server.requestCount("get_myrank2.do");
        open(lobby()->rankingButton);
        EXPECT_TRUE(awaitRequests("get_myrank2.do", asked + 1));
        // The close button stays hidden while the popup loads, so its appearing is the sign that
        // the replies have been handled.
        EXPECT_TRUE(framesUntil([&] { return buttonAt(popup<RankingPopup>(), kClose)->isVisible(); }));
        settle();
        return popup<RankingPopup>();
    }
    void close() {
        tap(buttonAt(popup<RankingPopup>(), kClose));
        ASSERT_EQ(popup<RankingPopup>(), nullptr);
    }
    // Settling lets the month's request go out and its reply be shown before the caller looks at
    // the popup.
    void step(eng::Vec2 button) {
        tap(buttonAt(popup<RankingPopup>(), button));
        settle();
    }
    bool isEnabled(eng::Vec2 button) const { return buttonAt(popup<RankingPopup>(), button)->isEnabled(); }
    void setDate(std::time_t when) {
        // The clock takes a distance, not a date, so the target is turned into the difference from
        // now. For December 2015 that is negative and the clock runs backwards.
        clock->advance(static_cast<double>(when - GGCommonUtil::getCurrentTime()));
    }
    // The months in the order they were asked for, as year and month run together, such as 202310.
    // Repeated requests stay in the list, which lets a test see that a month was asked for twice.
    std::vector<std::string> askedMonths() const {
        std::vector<std::string> months;
        for (const auto& request : requestsOf("get_oldranking.do")) {
            months.push_back(request.fields.at("rankingdate"));
        }
        return months;
    }
};

TEST_F(RankingPopupTest, OpensWithTheOwnStandingThenTheMonthsList) {
    RankingPopup* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    const auto own = requestsOf("get_myrank2.do");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0].enciphered);
    EXPECT_EQ(own[0].fields.at("uidx"), "40213");
    EXPECT_EQ(own[0].fields.at("dbnumber"), "3");
    // This is the account's MyRankScore, while the list request below carries another score.
    EXPECT_EQ(own[0].fields.at("score"), "4200");
    EXPECT_EQ(own[0].fields.at("nation"), "KOR");
    const auto list = requestsOf("get_ranking.do");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fields.at("score"), "31337") << "the extreme record's high score";
    EXPECT_EQ(list[0].fields.at("nation"), "KOR");

    // The own scores fit together: 54,000 and 44,765 make the total of 98,765. The 321 is the rank
    // that must also reach the account.
    for (const char* text : {"321", "98,765", "54,000", "44,765", "Top", "Next", "99,000", "88,000", "120",
                             "WAVE", "Month(11.2023)"}) {
        EXPECT_TRUE(showsText(ranking, text)) << text;
    }
    EXPECT_NE(spriteOfFrame(ranking, "pub_flag_KOR.png"), nullptr);
    EXPECT_NE(spriteOfFrame(ranking, "pub_flag_USA.png"), nullptr);
    EXPECT_NE(spriteOfFrame(ranking, "popup_grademark_02.png"), nullptr);
    EXPECT_EQ(account().MyGlobalRank, 321);
    // The reply's total of 98,765 is shown but must not overwrite the 4200, which goes out as the
    // score of the own rank request.
    EXPECT_EQ(account().MyRankScore, 4200) << "the popup keeps the total score to itself";
    EXPECT_EQ(ranking->GetMyRecord().NickName, "Tester");
    EXPECT_EQ(GGGameData::sharedGameData()->m_vecRankingInfo.size(), 2u);
    // The current month is the last one, so there is nothing to step forward to.
    EXPECT_FALSE(isEnabled(kNext));
    close();
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

TEST_F(RankingPopupTest, ItsOwnCloseAndScrollReportDoNothing) {
    RankingPopup* ranking = openRanking();
    // A direct call must leave the popup in place; the tap in close() is the way out.
    ranking->ClosePopup();
    EXPECT_EQ(popup<RankingPopup>(), ranking);
    expectScrollReport(ranking, find<GGScrollView>(ranking), false);
    close();
}

TEST_F(RankingPopupTest, RowsShowTheirRankMarkAndFlagOrTheFallbacks) {
    // The first row has an unknown nation, the second a nation that is a path ending in KOR and no
    // HighScore at all. Both must fall back to the ETC flag, and the incomplete row must still
    // appear.
    server.setState("GlobalRank",
                    JsonOf(R"([{"UIDX":7,"NickName":"Far","Nation":"ZZZ","Rank":150,"HighScore":5},
                                          {"UIDX":8,"NickName":"Odd","Nation":"../../KOR","Rank":151}])"));
    RankingPopup* ranking = openRanking();
    // Ranks 150 and 151 take mark 04.
    EXPECT_NE(spriteOfFrame(ranking, "popup_grademark_04.png"), nullptr);
    EXPECT_EQ(spriteOfFrame(ranking, "popup_grademark_01.png"), nullptr);
    EXPECT_NE(spriteOfFrame(ranking, "pub_flag_ETC.png"), nullptr);
    // The account's own nation is KOR too, so this also shows that the own standing draws no flag
    // of this frame.
    EXPECT_EQ(spriteOfFrame(ranking, "pub_flag_KOR.png"), nullptr);
    EXPECT_TRUE(showsText(ranking, "Odd"));
}

TEST_F(RankingPopupTest, TheMonthsListIsAskedForAgainOnlyAfterTenMinutesOrWhenEmpty) {
    openRanking();
    close();
    openRanking();
    close();
    // The own rank is asked for on every opening, the list just once within the ten minutes.
    EXPECT_EQ(server.requestCount("get_myrank2.do"), 2u);
    EXPECT_EQ(server.requestCount("get_ranking.do"), 1u);
    clock->advance(601);
    openRanking();
    EXPECT_EQ(server.requestCount("get_ranking.do"), 2u);
    close();

    // The list fetched a moment ago is still fresh, so its emptiness alone must cause the third
    // request.
    GGGameData::sharedGameData()->m_vecRankingInfo.clear();
    openRanking();
    EXPECT_EQ(server.requestCount("get_ranking.do"), 3u) << "an empty kept list is asked for at once";
}

TEST_F(RankingPopupTest, PastMonthsAreSteppedThroughAndBack) {
    RankingPopup* ranking = openRanking();
    step(kPrevious);
    ASSERT_EQ(askedMonths(), (std::vector<std::string>{"202310"}));
    EXPECT_TRUE(requestsOf("get_oldranking.do")[0].enciphered);
    EXPECT_EQ(requestsOf("get_oldranking.do")[0].fields.at("uidx"), "40213");
    EXPECT_EQ(ranking->GetShownMonth(), 202310);
    for (const char* text : {"Month(10.2023)", "Old", "77,000"}) {
        EXPECT_TRUE(showsText(ranking, text)) << text;
    }
    // Top belongs to the current month, so its absence shows that the rows were replaced and not
    // added to.
    EXPECT_FALSE(showsText(ranking, "Top"));
    EXPECT_TRUE(isEnabled(kNext));

    step(kNext);
    EXPECT_EQ(askedMonths().size(), 1u) << "the current month is the kept list";
    EXPECT_TRUE(showsText(ranking, "Month(11.2023)"));
    EXPECT_TRUE(showsText(ranking, "Top"));
    EXPECT_FALSE(isEnabled(kNext));
    EXPECT_TRUE(isEnabled(kPrevious));
}

TEST_F(RankingPopupTest, YearsTurnBetweenDecemberAndJanuary) {
    setDate(kMidJanuary2024);
    // The month the step will ask for: one back from 202401 is 202312, where plain subtraction
    // would give 202400.
    server.setState("OldRankingDate", 202312);
    RankingPopup* ranking = openRanking();
    step(kPrevious);
    EXPECT_EQ(askedMonths(), (std::vector<std::string>{"202312"}));
    EXPECT_TRUE(showsText(ranking, "Month(12.2023)"));
    step(kNext);
    EXPECT_EQ(askedMonths().size(), 1u);
    // The month is padded to two digits.
    EXPECT_TRUE(showsText(ranking, "Month(01.2024)"));
}

TEST_F(RankingPopupTest, TheFirstMonthOfferedTurnsThePreviousButtonOff) {
    setDate(kMidDecember2015);
    // December 2015 lies one month after the first one offered, 201511, so a single step back
    // reaches the limit.
    server.setState("OldRankingDate", RankingPopup::kFirstMonth);
    openRanking();
    step(kPrevious);
    EXPECT_EQ(askedMonths(), (std::vector<std::string>{"201511"}));
    EXPECT_FALSE(isEnabled(kPrevious));
    EXPECT_TRUE(isEnabled(kNext));
    // Leaving the first month must turn the previous button on again.
    step(kNext);
    EXPECT_TRUE(isEnabled(kPrevious));
}

// Two ways for a past month to fail: an error code, which raises a message, or a reply whose month
// is 0, after which the test has no message to answer.
struct PastMonthFault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* label;
    bool errorCode;
};

class RankingPastMonthFaultTest : public RankingPopupTest,
                                  public ::testing::WithParamInterface<PastMonthFault> {};

TEST_P(RankingPastMonthFaultTest, LeavesTheMonthWhereItWas) {
    // Opened before the fault is set up, so the current month is in place as the one to fall back
    // to.
    RankingPopup* ranking = openRanking();
    if (GetParam().errorCode) {
        server.answerErrorCode("get_oldranking.do", 100);
    } else {
        server.setState("OldRankingDate", 0);
    }
    step(kPrevious);
    if (GetParam().errorCode) {
        // The message has to be answered before the next step taps the popup's button.
        answer(message(ranking, 40010001));
    }
    EXPECT_EQ(ranking->GetShownMonth(), 202311);
    EXPECT_TRUE(showsText(ranking, "Month(11.2023)"));
    EXPECT_TRUE(showsText(ranking, "Top"));
    // The next step counts from the month shown.
    step(kPrevious);
    // Both steps start from 202311 and ask for 202310. Had the failed step moved the month, the
    // second would ask for 202309.
    EXPECT_EQ(askedMonths(), (std::vector<std::string>{"202310", "202310"}));
}

INSTANTIATE_TEST_SUITE_P(Replies, RankingPastMonthFaultTest,
                         ::testing::Values(PastMonthFault{"ErrorCode", true},
                                           PastMonthFault{"NoSuchMonth", false}),
                         [](const ::testing::TestParamInfo<PastMonthFault>& info) {
                             return info.param.label;
                         });

// Runs the same set of faults against the own rank, the current list and a past month in turn.
class RankingFaultTest : public RankingPopupTest,
                         public ::testing::WithParamInterface<social_test::ReplyFault> {};

TEST_P(RankingFaultTest, AFailedOwnRankShowsTheCloseButton) {
    // A marker unlike the 321 of a good reply, so finding it unchanged shows that the failed reply
    // stored nothing.
    account().MyGlobalRank = 77;
    GetParam().ApplyTo(server, "get_myrank2.do");
    open(lobby()->rankingButton);
    ASSERT_TRUE(awaitRequests("get_myrank2.do"));
    RankingPopup* ranking = popup<RankingPopup>();
    ASSERT_NE(faultMessage(GetParam(), ranking), nullptr);
    EXPECT_EQ(account().MyGlobalRank, 77);
    // The list request waits for a good own rank, so a failure there ends the chain.
    EXPECT_EQ(server.requestCount("get_ranking.do"), 0u);
    EXPECT_TRUE(buttonAt(ranking, kClose)->isVisible());
    close();
}

TEST_P(RankingFaultTest, AFailedMonthsListKeepsTheWayOut) {
    GetParam().ApplyTo(server, "get_ranking.do");
    open(lobby()->rankingButton);
    ASSERT_TRUE(awaitRequests("get_myrank2.do"));
    // This request follows the handling of the own rank's reply, so waiting for the first request
    // is not enough; frames must run until the second is out.
    ASSERT_TRUE(framesUntil([&] { return server.requestCount("get_ranking.do") == 1; }));
    settle();
    RankingPopup* ranking = popup<RankingPopup>();
    ASSERT_NE(faultMessage(GetParam(), ranking), nullptr);
    // Nothing is kept from a failed reply, and an empty list makes the next opening ask again at
    // once.
    EXPECT_TRUE(GGGameData::sharedGameData()->m_vecRankingInfo.empty());
    EXPECT_TRUE(buttonAt(ranking, kClose)->isVisible());
    close();
}

TEST_P(RankingFaultTest, AFailedPastMonthLeavesTheMonthWhereItWas) {
    RankingPopup* ranking = openRanking();
    // Applied after opening, and to the past months' operation alone, so the current list has
    // loaded normally.
    GetParam().ApplyTo(server, "get_oldranking.do");
    step(kPrevious);
    ASSERT_NE(faultMessage(GetParam(), ranking), nullptr);
    EXPECT_EQ(ranking->GetShownMonth(), 202311);
    EXPECT_TRUE(showsText(ranking, "Top"));
}

INSTANTIATE_TEST_SUITE_P(Faults, RankingFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

} // namespace
