/*
 * Feeds hand-built account replies to UserInfoReply::Apply and checks what they leave in the
 * account, the shared game data, the log and the recorded Java calls. The fixture prepares a small
 * reply that is accepted as it stands; a test adds the fields it is about, applies the reply and
 * looks at the results. Some tests apply twice, because values from an earlier reply must not leak
 * into a later one.
 */
#include "ScreenTest.h"

#include "base/Log.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/UserInfoReply.h"

#include <functional>

namespace {

constexpr char kPlatformClass[] = "com/Platform/PlatformManager";

// The account reply of the test's user, with what a case puts into it.
class UserInfoReplyTest : public testing_support::ScreenTest {
protected:
    // The base set-up runs first because the reply copies the UIDX of the account. That match is
    // what lets the reply through; the achievements are loaded so that AchieveInfo rows have
    // something to refer to.
    void SetUp() override {
        ScreenTest::SetUp();
        AchieveManager::sharedAchieveManager()->LoadListAchieveData();
        reply["ErrorCode"] = 1;
        reply["UserInfo"]["UIDX"] = account().UIDX;
        reply["UserInfo"]["Level"] = 3;
        reply["UserInfo"]["CanonLevel"] = 12;
    }

    // Builds a JSON object from name and number pairs. The values are ints, so true/false fields
    // such as FirstBuy are set on the reply directly.
    static Json::Value Row(std::initializer_list<std::pair<const char*, int>> fields) {
        Json::Value row;
        for (const auto& [key, value] : fields) {
            row[key] = value;
        }
        return row;
    }
    void AddStage(int castle, int star) {
        // The first append turns the still empty StageInfo into an array, so no test has to create
        // it.
        reply["StageInfo"].append(Row({{"StageKey", castle}, {"Star", star}}));
    }
    bool Apply() { return UserInfoReply::Apply(reply); }

    Json::Value reply;
};

TEST_F(UserInfoReplyTest, AReplyForAnotherUserChangesNothing) {
    account().Gold = 77;
    // One off from the signed-in user. The reply still carries new gold and level 3, so the old
    // values 77 and 1 prove that it was refused before anything was copied.
    reply["UserInfo"]["UIDX"] = account().UIDX + 1;
    reply["UserInfo"]["Gold"] = 5000;
    // Cleared so that the message looked for below can only come from this call.
    eng::Log::clear();

    EXPECT_FALSE(Apply());
    EXPECT_TRUE(eng::Log::contains("Error :: Not Match UIDX"));
    EXPECT_EQ(account().Gold, 77);
    EXPECT_EQ(account().Level, 1);
}

struct BulraCase {
    int bulra;
    float timerBefore;
    float timerAfter;
};

class BulraTimerTest : public UserInfoReplyTest, public ::testing::WithParamInterface<BulraCase> {};

TEST_P(BulraTimerTest, FollowsTheStaminaCount) {
    account().BulraRechargeTimer = GetParam().timerBefore;
    // The count is sent in two parts that are added up: for a case of 20, 19 here and 1 as
    // FreeBulra.
    reply["UserInfo"]["Bulra"] = GetParam().bulra - 1;
    reply["UserInfo"]["FreeBulra"] = 1;
    reply["UserInfo"]["BulraTime"] = 212.5;
    ASSERT_TRUE(Apply());
    EXPECT_EQ(account().Bulra, GetParam().bulra);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, GetParam().timerAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, BulraTimerTest,
                         ::testing::Values(BulraCase{20, 50, 0},     // full: stopped
                                           BulraCase{19, 0, 212.5f}, // a stopped timer takes "BulraTime"
                                           BulraCase{19, 50, 50}));  // a running one keeps running

struct CastleCase {
    // Becomes part of the test's name, which GoogleTest limits to letters, digits and underscores.
    const char* name;
    bool newMap01;
    bool newMap02;
    int opened;
    int starredCastle; // 0: none
    int expected;
};

class CastleCapTest : public UserInfoReplyTest, public ::testing::WithParamInterface<CastleCase> {
protected:
    // The map flags sit in the shared game data and outlive the test object, so they are switched
    // off again here, before the base class tears down.
    void TearDown() override {
        GGGameData::sharedGameData()->m_NewMap01 = false;
        GGGameData::sharedGameData()->m_NewMap02 = false;
        UserInfoReplyTest::TearDown();
    }
};

// The hard campaign runs 1000 castles above the normal one and follows the same caps.
TEST_P(CastleCapTest, OpensCastlesOnlyOnTheMapPartsThatAreOut) {
    const CastleCase& c = GetParam();
    GGGameData::sharedGameData()->m_NewMap01 = c.newMap01;
    GGGameData::sharedGameData()->m_NewMap02 = c.newMap02;
    reply["UserInfo"]["OpenedNormalCastle"] = c.opened;
    reply["UserInfo"]["OpenedHardCastle"] = c.opened + 1000;
    // With 0 no stage row is sent at all, which is how the cases without a star are made.
    if (c.starredCastle) {
        AddStage(c.starredCastle, 1);
        AddStage(c.starredCastle + 1000, 1);
    }
    ASSERT_TRUE(Apply());
    EXPECT_EQ(account().OpenedNormalCastle, c.expected);
    EXPECT_EQ(account().OpenedHardCastle, c.expected + 1000);
}

// With part one alone missing, 95 falls back to 80 even though castle 80 has a star. With part one
// out, a star on castle 80 moves the account on to 81, and without it the account stays at 80; 120
// is cut to 100. With both parts out, 130 is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Maps, CastleCapTest,
    ::testing::Values(CastleCase{"FirstPartOnlyCapsAt80", false, true, 95, 80, 80},
                      CastleCase{"LastOfAPartOutOpensTheNextOnceStarred", true, false, 80, 80, 81},
                      CastleCase{"LastOfAPartOutWithoutAStarStays", true, false, 80, 0, 80},
                      CastleCase{"SecondPartCapsAt100", true, false, 120, 0, 100},
                      CastleCase{"BothPartsOutOpen101OnceStarred", true, true, 100, 100, 101},
                      CastleCase{"BothPartsOutLeaveOthersAlone", true, true, 130, 0, 130}),
    [](const ::testing::TestParamInfo<CastleCase>& info) { return info.param.name; });

TEST_F(UserInfoReplyTest, TheSavedLineUpKeepsOnlyWhatTheAccountOwns) {
    AccountInfo& a = account();
    a.ItemSlotIndex[0] = a.ItemSlotIndex[1] = a.ItemSlotIndex[2] = 52010003;
    a.XmanSlotIndex[0] = 72000100;
    a.XmanSlotIndex[1] = 72000900;
    a.KangSkill = 4;
    a.YouSkill = 1;
    a.LeeSkill = 5;
    reply["ItemInfo"].append(Row({{"ItemIdx", 52010003}, {"ItemNum", 2}}));
    reply["XManCardInfo"].append(Row({{"DBIdx", 9}, {"XManBaseIdx", 72000100}, {"XManLevel", 1}}));
    // The one learned skill backs the saved choice 1 of YouSkill, which therefore stays. The
    // choices 4 and 5 have no skill row behind them and drop to 2 and 3.
    reply["SkillInfo"].append(Row({{"SkillBaseIdx", 61020100}, {"SkillLevel", 1}}));

    ASSERT_TRUE(Apply());
    EXPECT_EQ(a.ItemSlotIndex[0], 52010003);
    EXPECT_EQ(a.ItemSlotIndex[1], 52010003);
    EXPECT_EQ(a.ItemSlotIndex[2], 0) << "a third use of an item held twice";
    EXPECT_EQ(a.XmanSlotIndex[0], 72000100);
    EXPECT_EQ(a.XmanSlotIndex[1], 0);
    EXPECT_EQ(a.KangSkill, 2);
    EXPECT_EQ(a.YouSkill, 1);
    EXPECT_EQ(a.LeeSkill, 3);
}

// A second sign-in (an account change) must not keep the first account's Z-Uzi.
TEST_F(UserInfoReplyTest, ASecondSignInRebuildsTheZUziFromTheNewCardsAlone) {
    GGGameData* data = GGGameData::sharedGameData();
    reply["XManCardInfo"].append(Row({{"DBIdx", 1}, {"XManBaseIdx", 72000500}, {"XManLevel", 4}}));
    ASSERT_TRUE(Apply());
    // Makes sure the first card really arrived; otherwise its absence after the second reply would
    // prove nothing.
    ASSERT_TRUE(data->IsAccountXMan(72000500));

    // Starts a new list, since another append would send the first card along again.
    reply["XManCardInfo"] = Json::Value(Json::arrayValue);
    reply["XManCardInfo"].append(Row({{"DBIdx", 2}, {"XManBaseIdx", 72000100}, {"XManLevel", 2}}));
    ASSERT_TRUE(Apply());
    EXPECT_FALSE(data->IsAccountXMan(72000500));
    EXPECT_TRUE(data->IsAccountXMan(72000100));
    EXPECT_EQ(account().XmanInfoMap.size(), 1u);
    EXPECT_EQ(account().XmanCardInfoMap.size(), 1u);
}

TEST_F(UserInfoReplyTest, ReachedStarsTheStoreHasNotConfirmedAreSentAgain) {
    // Achievement 7 has two stars with the first confirmed, so the second is sent. Achievement 1
    // has its second star confirmed, so its first is sent. The unknown 444 is logged, and the
    // expected calls follow the order of these rows.
    reply["AchieveInfo"].append(Row({{"AchieveIdx", 7}, {"AchieveStar", 2}, {"IsGoogleComplete01", 1}}));
    reply["AchieveInfo"].append(Row({{"AchieveIdx", 1}, {"AchieveStar", 3}, {"IsGoogleComplete02", 1}}));
    reply["AchieveInfo"].append(Row({{"AchieveIdx", 13}, {"AchieveStar", 1}}));
    reply["AchieveInfo"].append(Row({{"AchieveIdx", 444}, {"AchieveStar", 3}}));
    ASSERT_TRUE(Apply());

    std::vector<std::string> sent;
    for (const eng::JavaCall& call : java->callsOf(kPlatformClass, "SendAchievement")) {
        sent.push_back(call.args.at(0).text());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"ach_dragon_2", "ach_kill_a_1", "ach_shared"}));
    EXPECT_EQ(AchieveManager::sharedAchieveManager()->GetAchieveInfo(7)->star, 2);
    EXPECT_TRUE(eng::Log::contains("no achievement 444"));
}

TEST_F(UserInfoReplyTest, TheCannonTakesItsLevelsRowAndAMissingRowItsBasicValues) {
    GGGameData* data = GGGameData::sharedGameData();
    ASSERT_TRUE(Apply());
    const CannonData* row = data->GetCannonTable(12);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(data->m_CannonInfo.CannonHP, row->HP);
    EXPECT_FLOAT_EQ(data->m_CannonInfo.CannonAP, row->AP);
    EXPECT_EQ(data->m_CannonInfo.BulletTier, 2);

    // The levels on either side of the cannon rows. The log is cleared in each pass, so the
    // message for level 0 cannot stand in for the one for level 51.
    for (int level : {0, 51}) {
        SCOPED_TRACE(level);
        reply["UserInfo"]["CanonLevel"] = level;
        eng::Log::clear();
        ASSERT_TRUE(Apply());
        EXPECT_TRUE(eng::Log::contains("no cannon row for level"));
        EXPECT_GT(data->m_CannonInfo.CannonHP, 0);
    }
}

TEST_F(UserInfoReplyTest, FirstPurchasesAttendanceAndRewardedEvents) {
    AccountInfo& a = account();
    GGGameData* data = GGGameData::sharedGameData();
    // No first purchase left to make, so every gem pack has to be marked as bought although no
    // purchase is listed.
    reply["FirstBuy"] = false;
    for (const char* day : {"Day00", "Day01", "Day02", "Day03", "Day04", "Day05", "Day06", "Day07"}) {
        reply["Attendance"][day] = 2;
    }
    reply["EventReward"].append(Row({{"EventIdx", 12}}));
    reply["RankNation"] = "KORX";
    ASSERT_TRUE(data->IsEventOn(2));
    ASSERT_TRUE(Apply());
    for (const std::uint8_t bought : a.GemPackBought) {
        EXPECT_EQ(bought, 1);
    }
    EXPECT_EQ(a.AttendanceOn, 0) << "every day received";
    EXPECT_FALSE(data->IsEventOn(2));
    EXPECT_FALSE(data->IsEventOn(12));
    EXPECT_TRUE(data->IsEventOn(13));
    EXPECT_STREQ(a.RankNation, "KOR") << "three letters and the terminator";

    reply["FirstBuy"] = true;
    reply["BillingItemInfo"].append(Row({{"GameItemIdx", 51010008}}));
    // Wipes the marks of the first half. Now a 1 at place 2 must come from the purchase row, and a
    // 0 at place 0 shows that the other packs are no longer marked wholesale.
    std::fill(std::begin(a.GemPackBought), std::end(a.GemPackBought), 0);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(a.GemPackBought[2], 1);
    EXPECT_EQ(a.GemPackBought[0], 0);
}

} // namespace
