/*
 * Drives the achievements popup from the lobby against a scripted server and checks its rows, its
 * scrolling and what a claim changes. The fixture replaces the achievement table with a small one,
 * loads it into the shared AchieveManager and gives four achievements a chosen state. Tests adjust
 * that state before opening the popup, and set the server's reply before tapping a claim button.
 * Results are then read from the rows, the account, the manager, the recorded requests and the
 * recorded Java calls.
 */
#include "SocialTest.h"

#include "DataFilePatch.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/social/AchievePopup.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"

#include <string>

namespace {

using social_test::SocialTest;

const eng::Vec2 kClose(813, 536);
constexpr int kList = 100;
constexpr float kClaimX = 559;
// Vertical distance between neighbouring rows, used both to find a row and to work out the
// expected scroll offset.
constexpr float kRowPitch = 71;
const char kPlatform[] = "com/Platform/PlatformManager";

// Eight achievements of consecutive indices, each watching its own counter, with three store ids each.
std::string Table() {
    std::string rows;
    for (int idx = 1; idx <= 8; ++idx) {
        const std::string n = std::to_string(idx);
        // The comma precedes all rows but the first, which keeps the array valid JSON. Store ids
        // are built as ach_<index>_<star>, so a reported id such as "ach_4_2" identifies both the
        // achievement and the star.
        rows += std::string(idx > 1 ? "," : "") + "{\"Idx\":" + n +
                ",\"StrIdx\":37010100,\"DescStrIdx\":37020100," +
                "\"Target1\":10,\"Reward1\":100,\"Target2\":50,\"Reward2\":300,\"Target3\":200,\"Reward3\":"
                "1000," +
                "\"GoogleId1\":\"ach_" + n + "_1\",\"GoogleId2\":\"ach_" + n + "_2\",\"GoogleId3\":\"ach_" +
                n + "_3\"}";
    }
    return "{\"ListAchieve\":[" + rows + "]}";
}

class AchievePopupTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The order matters: the file must be in the writable directory before the manager loads
        // it, and Progress() needs the loaded rows, because it asserts that the achievement
        // exists.
        ASSERT_TRUE(
            testing_support::WritePatchedDataFile(writable.path(), "Data/ListAchieve_All.dat", Table()));
        ASSERT_EQ(AchieveManager::sharedAchieveManager()->LoadListAchieveData(), 1);
        SetText(37010100, "Hunter");
        SetText(37020100, "Defeat %d monsters");
        SetText(33010209, "%d / %d");
        // 1 claims its first star, 2 is one short of it, 3 is complete, 4 claims its second star.
        Progress(1, 0, 10);
        Progress(2, 0, 9);
        Progress(3, 3, 200);
        // The claimed stars add up to 0 + 0 + 3 + 1 = 4, the first number of "4 / 24"; the second
        // is 8 achievements times 3 stars. Achievements 5 to 8 stay as loaded.
        Progress(4, 1, 50);
    }
    void TearDown() override {
        // The manager is a singleton, so its table and stars have to be released here or they
        // could reach the next test.
        AchieveManager::sharedAchieveManager()->Release();
        SocialTest::TearDown();
    }
    // star counts the stars already claimed, and progress is compared with the target of the next
    // one. With star 1 and progress 50 the second target of 50 is reached, so that star can be
    // claimed; star 3 means complete.
    static void Progress(int idx, int star, int progress) {
        AchieveInfo* info = AchieveManager::sharedAchieveManager()->GetAchieveInfo(idx);
        ASSERT_NE(info, nullptr);
        info->star = star;
        info->progress = progress;
    }
    AchievePopup* openAchievements() {
        open(lobby()->achievementsButton);
        return popup<AchievePopup>();
    }
    // Looks the list up again on each call, so it can be used after a claim has rebuilt the rows.
    GGScrollView* list() const { return find<GGScrollView>(popup<AchievePopup>()); }
    // Finds the button by achievement index, not by place, so it also works on the grouped list.
    // The result is null for a row that offers no claim.
    eng::MenuItem* claimButton(int idx) const {
        return listButton(popup<AchievePopup>(), kList, idx, kClaimX);
    }
    // The row node at that 0-based place from the top of the list.
    eng::Node* rowAt(int place) const {
        eng::Node* container = list()->getContainer();
        // Rows are placed from the bottom up: place 0 lies at 71 * 8 = 568 and place 7 at 71.
        // These products are exact in float, so comparing with == works. The parent and x checks
        // below keep out other nodes at the same height.
        const float y = kRowPitch * static_cast<float>(8 - place);
        return find<eng::Node>(container, [y, container](eng::Node* node) {
            return node->getParent() == container && node->getPositionY() == y && node->getPositionX() == 335;
        });
    }
    // The row node of an achievement: the list opens with its rows in index order from the top.
    eng::Node* row(int idx) const { return rowAt(idx - 1); }
    std::vector<eng::JavaCall> reports() const { return java->callsOf(kPlatform, "SendAchievement"); }
};

TEST_F(AchievePopupTest, RowsShowTheNextStarAndWhatItTakes) {
    AchievePopup* achievements = openAchievements();
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(requestsOf("get_achievereward.do").empty()) << "the list needs no request";

    // Reached: a claim button and no bar.
    EXPECT_NE(claimButton(1), nullptr);
    EXPECT_EQ(find<eng::ProgressTimer>(row(1)), nullptr);
    EXPECT_TRUE(showsText(row(1), "Defeat 10 monsters"));
    EXPECT_TRUE(showsText(row(1), "100"));
    // One short: a bar at 90 % and no button.
    EXPECT_EQ(claimButton(2), nullptr);
    auto* bar = find<eng::ProgressTimer>(row(2));
    ASSERT_NE(bar, nullptr);
    // Progress 9 against a target of 10 gives the 90.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90);
    EXPECT_TRUE(showsText(row(2), "9 / 10"));
    // Complete: three trophies, the completion picture, no description and no reward.
    EXPECT_EQ(framesShown(row(3), "popup_trophy_01.png") + framesShown(row(3), "popup_trophy_02.png") +
                  framesShown(row(3), "popup_trophy_03.png"),
              3);
    EXPECT_NE(spriteOfFrame(row(3), "popup_image_complete.png"), nullptr);
    EXPECT_FALSE(showsText(row(3), "Defeat"));
    EXPECT_EQ(spriteOfFrame(row(3), "common_icon_gem.png"), nullptr);
    // The second star: its target and reward.
    EXPECT_NE(claimButton(4), nullptr);
    EXPECT_TRUE(showsText(row(4), "Defeat 50 monsters"));
    EXPECT_TRUE(showsText(row(4), "300"));

    EXPECT_TRUE(showsText(achievements, "4 / 24")) << "stars claimed out of three per achievement";
    // The last claimable row (the fourth, position 3) at the top, within the scrolling range.
    GGScrollView* view = list();
    // The minimum offset shows the top of the list. Adding 3 * 71 = 213 moves the container up by
    // three rows, which brings achievement 4 to the top.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y + 3 * kRowPitch);
    EXPECT_TRUE(buttonAt(achievements, kClose)->isEnabled());
}

// Taking the progress from achievements 1 and 4 leaves none to claim: 2 is still one short and 3
// is complete.
TEST_F(AchievePopupTest, WithNothingToClaimTheListOpensAtTheTop) {
    Progress(1, 0, 0);
    Progress(4, 1, 0);
    openAchievements();
    EXPECT_EQ(claimButton(1), nullptr);
    EXPECT_FLOAT_EQ(list()->getContentOffset().y, list()->minContainerOffset().y);
}

TEST_F(AchievePopupTest, AClaimCreditsTheStarAndReportsItToThePlatform) {
    AchievePopup* achievements = openAchievements();
    // Scrolled by the player: the rebuild after the claim keeps the place.
    const float opened = list()->getContentOffset().y;
    drag(eng::Vec2(300, 250), eng::Vec2(300, 200));
    const float scrolled = list()->getContentOffset().y;
    // Guards the check further down: if the drag had not moved the list, a kept offset would prove
    // nothing.
    ASSERT_NE(scrolled, opened);
    server.setState("AchieveIdx", 4);
    // The reply carries the star count after the claim, 2, while the request sends the count
    // before it, 1.
    server.setState("AchieveStar", 2);
    // The reply holds new totals, not amounts to add: the account ends at 30 + 5 = 35 gems, paid
    // and free together, and at 2500 gold.
    server.setState("Gem", 30);
    server.setState("FreeGem", 5);
    server.setState("Gold", 2500);
    server.setState("FreeGold", 0);
    server.setState("CurExp", 40);
    tap(claimButton(4));
    ASSERT_TRUE(awaitRequests("get_achievereward.do"));
    const auto sent = requestsOf("get_achievereward.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("achieveidx"), "4");
    EXPECT_EQ(sent[0].fields.at("achievestar"), "1") << "the star claimed before";
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");

    EXPECT_EQ(account().Gem, 35);
    EXPECT_EQ(account().Gold, 2500);
    EXPECT_EQ(account().CurExp, 40);
    EXPECT_EQ(account().MaxExp, GGGameData::sharedGameData()->GetMaxExp(12));
    // The lobby lies under the popup and must show the new total without the popup being closed.
    EXPECT_EQ(lobby()->m_pGemLabel->getString(), "35");
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(4)->star, 2);
    const auto reported = reports();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].args.at(0).text(), "ach_4_2");
    // Progress is still 50, and the third star takes 200.
    EXPECT_EQ(claimButton(4), nullptr) << "the third star is still far";
    EXPECT_TRUE(showsText(row(4), "Defeat 200 monsters"));
    EXPECT_FLOAT_EQ(list()->getContentOffset().y, scrolled);
    EXPECT_EQ(account().NewAchieveBadge, 1) << "the first achievement can still be claimed";
    EXPECT_TRUE(showsText(achievements, "5 / 24"));
}

TEST_F(AchievePopupTest, TheGroupedListShowsTheClaimableRowsFirstAndTheCompleteOnesLast) {
    AchievePopup* achievements = openAchievements();
    // Calls the regrouping directly, after the popup has opened in index order.
    achievements->RefreshAchieve();
    // Claimable 1 and 4, in progress 2 and 5 to 8, complete 3; each group in index order.
    const int order[] = {1, 4, 2, 5, 6, 7, 8, 3};
    for (int place = 0; place < 8; ++place) {
        const int idx = order[place];
        eng::MenuItem* claim = claimButton(idx);
        if (idx == 1 || idx == 4) {
            ASSERT_NE(claim, nullptr) << idx;
            // A claim button sits 13 above its row's position. Achievement 4 moves to place 1, so
            // its button is expected at 71 * 7 + 13 = 510.
            EXPECT_EQ(claim->getPositionY(), kRowPitch * static_cast<float>(8 - place) + 13) << idx;
        } else {
            EXPECT_EQ(claim, nullptr) << idx;
        }
    }
    EXPECT_TRUE(showsText(rowAt(2), "9 / 10")) << "achievement 2 in progress";
    EXPECT_NE(spriteOfFrame(rowAt(7), "popup_image_complete.png"), nullptr) << "achievement 3 complete";
    EXPECT_TRUE(showsText(achievements, "4 / 24"));
    EXPECT_FLOAT_EQ(list()->getContentOffset().y, list()->minContainerOffset().y) << "at the top";

    // Its claim buttons claim as the others do.
    tap(claimButton(4));
    ASSERT_TRUE(awaitRequests("get_achievereward.do"));
    // The button sits in the second row but still sends index 4, so a claim follows the
    // achievement and not the place.
    EXPECT_EQ(requestsOf("get_achievereward.do")[0].fields.at("achieveidx"), "4");
}

class AchieveFaultTest : public AchievePopupTest,
                         public ::testing::WithParamInterface<social_test::ReplyFault> {};

// Runs one claim against each kind of failed reply. Account, star and platform reports must stay
// as they were, and the popup must stop being busy, or the player could not try again.
TEST_P(AchieveFaultTest, AFailedClaimCreditsNothingAndCanBeTriedAgain) {
    AchievePopup* achievements = openAchievements();
    GetParam().ApplyTo(server, "get_achievereward.do");
    tap(claimButton(1));
    ASSERT_TRUE(awaitRequests("get_achievereward.do"));
    ASSERT_NE(faultMessage(GetParam(), achievements), nullptr);
    // 20 gems and 1000 gold are the balances the account starts with.
    EXPECT_EQ(account().Gem, 20);
    EXPECT_EQ(account().Gold, 1000);
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(1)->star, 0);
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(achievements->IsBusy());
    // Faults marked onLobby end the test here. For the others the second tap must reach the
    // server; the count is 2 because the failed request is included.
    if (!GetParam().onLobby) {
        server.clearFault("get_achievereward.do");
        tap(claimButton(1));
        EXPECT_TRUE(awaitRequests("get_achievereward.do", 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, AchieveFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(1100, 40010024)),
                         social_test::FaultName);

// The table ends at index 8, so 99 matches no row. The claim is recorded by the index in the
// reply: achievement 1, whose button was tapped, must not gain a star either.
TEST_F(AchievePopupTest, AReplyNamingNoAchievementRecordsAndReportsNothing) {
    openAchievements();
    server.setState("AchieveIdx", 99);
    server.setState("AchieveStar", 1);
    tap(claimButton(1));
    ASSERT_TRUE(awaitRequests("get_achievereward.do"));
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(1)->star, 0);
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(99), nullptr);
    EXPECT_TRUE(reports().empty());
}

TEST_F(AchievePopupTest, LeavingEvaluatesTheLobbysBadgeAgain) {
    openAchievements();
    // Cleared by hand, so that the 1 found after closing can only come from a new evaluation;
    // achievements 1 and 4 are still claimable.
    account().NewAchieveBadge = 0;
    tap(buttonAt(popup<AchievePopup>(), kClose));
    EXPECT_EQ(popup<AchievePopup>(), nullptr);
    EXPECT_EQ(account().NewAchieveBadge, 1);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);

    // Now neither is claimable: 10 is short of the second target of 50, and 50 is short of the
    // third target of 200. The badge must fall from 1 to 0, this time on leaving by the back key.
    Progress(1, 1, 10);
    Progress(4, 2, 50);
    openAchievements();
    backKey();
    EXPECT_EQ(popup<AchievePopup>(), nullptr);
    EXPECT_EQ(account().NewAchieveBadge, 0);
}

} // namespace
