/*
 * Checks that signing in fills the game's shared data from the server's fixture, reading back the
 * account, cards, stages, puzzles, achievements, events and attendance. The shop tests start from
 * this same account, so a changed fixture value can break their sums too.
 */
#include "ScreenTest.h"

#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/PuzzleManager.h"

namespace {

class FixtureAccountTest : public testing_support::ScreenTest {};

TEST_F(FixtureAccountTest, SignsInTheWholeAccountOfTheServersFixture) {
    // Set before signing in, so that the reply to get_userinfo.do already carries it: 700 from the
    // state and 500 on top make 1200.
    server.setState("Gold", 700);
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());

    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& a = account();
    EXPECT_EQ(requestsOf("get_userinfo.do").size(), 1u);
    EXPECT_TRUE(requestsOf("get_userinfo.do")[0].enciphered);
    EXPECT_EQ(a.Gold, 700 + 500) << "money follows the server's state";
    EXPECT_EQ(a.Gem, 100);
    EXPECT_EQ(a.Bulra, 15);
    EXPECT_FLOAT_EQ(a.BulraRechargeTimer, 180.5f);
    EXPECT_EQ(a.Level, 12);
    EXPECT_EQ(a.MaxExp, data->GetMaxExp(12));
    EXPECT_EQ(a.OpenedNormalCastle, 6);
    EXPECT_EQ(a.CanonLevel, 12);
    EXPECT_EQ(a.XmanCardInfoMap.size(), 5u);
    // Fatal, because the next check reads through this pointer.
    ASSERT_NE(data->GetOwnedXmanInfoByBaseIndex(72000200), nullptr);
    EXPECT_EQ(data->GetOwnedXmanInfoByBaseIndex(72000200)->XManLevel, 2) << "the best card of the X-Man";
    EXPECT_TRUE(data->IsAccountItemWithNum(52010004, 5));
    EXPECT_TRUE(data->IsAccountSkill(61010200));
    EXPECT_FALSE(data->IsAccountSkill(61030400)) << "cards without the skill";
    EXPECT_EQ(data->GetStageInfoWithCastleNum(1)->Star, 3);
    EXPECT_EQ(data->GetStageInfoWithCastleNum(10001)->HighScore, 45000);
    EXPECT_EQ(PuzzleManager::sharedPuzzleManager()->GetShowPuzzleCount(), 2);
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(7)->star, 2);
    // An event stage's clear state is read by the stage's number.
    EXPECT_EQ(data->IsEventStageClear(20001), 1);
    EXPECT_TRUE(a.AttendanceOn && a.AttendanceClaimable);
    EXPECT_FALSE(data->IsEventOn(13)) << "the rewarded event";
    EXPECT_TRUE(data->IsEventOn(2)) << "attendance runs";
    EXPECT_STREQ(a.RankNation, "KOR");
    EXPECT_EQ(a.NewMailBadge, 1);
    EXPECT_EQ(data->StageKey, 1);
}

} // namespace
