/*
 * Opens the country ranking popup and its notice from the test lobby's buttons and checks the
 * request sent, the rows and podium flags drawn, and what NationRankLists holds afterwards. Nodes
 * are found by sprite frame, text or button position once the frames have settled. The kept lists
 * outlive the popup, so the clock and the earlier openings decide whether a further opening sends
 * a request. Request counts therefore add up over a whole test, and the order of openings, clock
 * steps and server changes matters.
 */
#include "SocialTest.h"

#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/NationRankLists.h"
#include "popups/social/RankingNationNoticePopup.h"
#include "popups/social/RankingNationPopup.h"

#include <string>

namespace {

using social_test::SocialTest;

// Buttons are looked up by these positions, so a button moved in either popup's layout has to be
// moved here too.
const eng::Vec2 kClose(813, 536);
const eng::Vec2 kNoticeClose(629, 420);
const eng::Vec2 kNoticeRanking(593, 49);

class RankingNationPopupTest : public SocialTest {
protected:
    RankingNationPopup* openCountries() {
        open(lobby()->countryRankingButton);
        settle();
        return popup<RankingNationPopup>();
    }
    void close() {
        // A failed ASSERT returns from this helper alone; the calling test carries on with its
        // next line.
        tap(buttonAt(popup<RankingNationPopup>(), kClose));
        ASSERT_EQ(popup<RankingNationPopup>(), nullptr);
    }
    // The podium's flag of that frame: where it stands and how large.
    void expectFlag(const char* frame, eng::Vec2 at, float scale) {
        eng::Node* flag = spriteOfFrame(popup<RankingNationPopup>(), frame);
        // Has to be fatal, because the lines below dereference the flag.
        ASSERT_NE(flag, nullptr) << frame;
        EXPECT_EQ(flag->getPosition(), at) << frame;
        EXPECT_FLOAT_EQ(flag->getScale(), scale) << frame;
    }
    // Counts just these four frames, so a podium flag of some other nation would go unnoticed. Two
    // nations without a flag of their own count as two, both under ETC.
    int podiumFlags() const {
        int count = 0;
        for (const char* frame :
             {"pub_flag2_JPN.png", "pub_flag2_KOR.png", "pub_flag2_USA.png", "pub_flag2_ETC.png"}) {
            count += framesShown(popup<RankingNationPopup>(), frame);
        }
        return count;
    }
};

TEST_F(RankingNationPopupTest, OpensOnTheStandingsAndTheLastPeriodsPodium) {
    RankingNationPopup* countries = openCountries();
    ASSERT_NE(countries, nullptr);
    const auto sent = requestsOf("get_rankingnation.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    for (const char* text : {"KOR", "USA", "123,456,789", "98,765,432"}) {
        EXPECT_TRUE(showsText(countries, text)) << text;
    }
    // The podium's slots differ in height and size: the first place stands at (330, 369) in full
    // scale, the second at (218, 345) and the third at (443, 316), both at 0.8.
    expectFlag("pub_flag2_JPN.png", eng::Vec2(330, 369), 1.0f);
    expectFlag("pub_flag2_KOR.png", eng::Vec2(218, 345), 0.8f);
    expectFlag("pub_flag2_USA.png", eng::Vec2(443, 316), 0.8f);
    // The pub_flag_ frames are not the podium's pub_flag2_ ones, so the KOR flag on the podium
    // cannot satisfy this check.
    EXPECT_NE(spriteOfFrame(countries, "pub_flag_KOR.png"), nullptr);
    EXPECT_NE(spriteOfFrame(countries, "popup_halo_02.png"), nullptr);
    EXPECT_EQ(countries->getTag(), kTagPopup);
    close();
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

TEST_F(RankingNationPopupTest, ItsOwnCloseAndScrollReportDoNothing) {
    RankingNationPopup* countries = openCountries();
    // Called directly, ClosePopup leaves the same popup standing; the tap on the close button in
    // close() is what removes it.
    countries->ClosePopup();
    EXPECT_EQ(popup<RankingNationPopup>(), countries);
    expectScrollReport(countries, find<GGScrollView>(countries), false);
    close();
}

TEST_F(RankingNationPopupTest, TheListsAreKeptForTenMinutes) {
    openCountries();
    close();
    // Reopened without advancing the clock, so the standings and the podium must both come from
    // the kept lists.
    RankingNationPopup* again = openCountries();
    EXPECT_EQ(server.requestCount("get_rankingnation.do"), 1u);
    EXPECT_TRUE(showsText(again, "123,456,789"));
    EXPECT_EQ(podiumFlags(), 3);
    close();

    // Each fetch replaces the podium: exactly the last reply's entries stay.
    for (const char* winner : {"KOR", "USA"}) {
        // One second past the 600 that a list is kept, so both rounds fetch again: one request
        // from above plus two makes three.
        clock->advance(601);
        server.setState("RankingNationLast", JsonOf(std::string(R"([{"Rank":1,"Nation":")") + winner +
                                                    R"(","TotalScore":9},{"Rank":2,"Nation":"JPN"}])"));
        openCountries();
        close();
    }
    EXPECT_EQ(server.requestCount("get_rankingnation.do"), 3u);
    // Had the replies been appended, the first one's entries would still lead the list and the
    // size would be above two.
    const auto& last = NationRankLists::Shared().last;
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].Nation, "USA");
    // No time has been added since the last fetch, so this podium is drawn from the kept entries.
    openCountries();
    expectFlag("pub_flag2_USA.png", eng::Vec2(330, 369), 1.0f);
    expectFlag("pub_flag2_JPN.png", eng::Vec2(218, 345), 0.8f);
    EXPECT_EQ(podiumFlags(), 2);
}

TEST_F(RankingNationPopupTest, PodiumEntriesWithoutANationOrAPlaceDrawNoFlag) {
    // Four entries, one case each: rank 1 has an empty nation and leaves its slot bare, ZZZ is an
    // unknown nation, rank 7 has no slot on the podium, and K/R has a slash in its code.
    server.setState("RankingNationLast", JsonOf(R"([{"Rank":1,"Nation":""},{"Rank":2,"Nation":"ZZZ"},
                                                 {"Rank":7,"Nation":"KOR"},{"Rank":3,"Nation":"K/R"}])"));
    RankingNationPopup* countries = openCountries();
    EXPECT_EQ(spriteOfFrame(countries, "pub_flag2_KOR.png"), nullptr);
    // Both ETC flags share one frame name, so this checks the one the search returns, which must
    // be ZZZ's in the second slot.
    expectFlag("pub_flag2_ETC.png", eng::Vec2(218, 345), 0.8f);
    EXPECT_EQ(podiumFlags(), 2) << "ZZZ and K/R show the ETC flag, the others nothing";
}

TEST_F(RankingNationPopupTest, AnEmptyStandingsListShowsNoListButTheCloseButton) {
    server.setState("RankingNation", JsonOf("[]"));
    RankingNationPopup* countries = openCountries();
    EXPECT_EQ(find<GGScrollView>(countries), nullptr);
    EXPECT_TRUE(buttonAt(countries, kClose)->isVisible());
    close();
    // Well within the ten minutes, yet asked again: an empty list counts as not kept.
    openCountries();
    EXPECT_EQ(server.requestCount("get_rankingnation.do"), 2u) << "an empty kept list is asked for again";
}

class RankingNationFaultTest : public RankingNationPopupTest,
                               public ::testing::WithParamInterface<social_test::ReplyFault> {};

TEST_P(RankingNationFaultTest, AFailedRequestShowsTheCloseButtonAndIsAskedAgain) {
    // Set before opening, since opening is what sends the request.
    GetParam().ApplyTo(server, "get_rankingnation.do");
    RankingNationPopup* countries = openCountries();
    EXPECT_TRUE(buttonAt(countries, kClose)->isVisible());
    ASSERT_NE(faultMessage(GetParam(), countries), nullptr);
    EXPECT_TRUE(NationRankLists::Shared().current.empty());
    close();
    // Faults marked onLobby end with the close; the others go on to show that a later opening
    // recovers.
    if (!GetParam().onLobby) {
        server.clearFault("get_rankingnation.do");
        openCountries();
        EXPECT_EQ(server.requestCount("get_rankingnation.do"), 2u) << "nothing was kept";
        EXPECT_TRUE(showsText(popup<RankingNationPopup>(), "KOR"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RankingNationFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

TEST_F(RankingNationPopupTest, TheNoticeShowsTheWinnerAndLeadsToTheCountryRanking) {
    open(lobby()->countryNoticeButton);
    auto* notice = popup<RankingNationNoticePopup>();
    ASSERT_NE(notice, nullptr);
    eng::Node* flag = spriteOfFrame(notice, "pub_flag2_JPN.png");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getPosition(), eng::Vec2(106, 241));
    // Has to be checked before the tap below, which does lead to a request.
    EXPECT_TRUE(requestsOf("get_rankingnation.do").empty()) << "the notice asks for nothing";

    tap(buttonAt(notice, kNoticeRanking));
    EXPECT_EQ(popup<RankingNationNoticePopup>(), nullptr);
    EXPECT_EQ(lobby()->answers, (std::vector<std::string>{"OK"}));
    // The notice is gone right after the tap, but the request of the popup that follows needs
    // further frames.
    ASSERT_TRUE(awaitRequests("get_rankingnation.do"));
    EXPECT_NE(popup<RankingNationPopup>(), nullptr);
}

TEST_F(RankingNationPopupTest, TheNoticesCloseButtonOnlyCloses) {
    // Set before opening, as the notice takes its flag from the account. An empty nation shows the
    // ETC flag here, whereas on the podium it draws nothing.
    account().SetRankNation("");
    open(lobby()->countryNoticeButton);
    auto* notice = popup<RankingNationNoticePopup>();
    EXPECT_NE(spriteOfFrame(notice, "pub_flag2_ETC.png"), nullptr);
    tap(buttonAt(notice, kNoticeClose));
    EXPECT_EQ(popup<RankingNationNoticePopup>(), nullptr);
    EXPECT_TRUE(lobby()->answers.empty());
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    // Gives a late request the time to go out, so that the empty list below means none was sent.
    settle();
    EXPECT_TRUE(requestsOf("get_rankingnation.do").empty());
}

} // namespace
