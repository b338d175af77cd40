/*
 * Checks how a battle's mission is judged from its type, condition, value and the counters in
 * PlayInfo. Each table row starts a battle, overwrites the mission, resets the counters, lets the
 * row's function fill some of them and compares the verdict, without stepping a frame. A separate
 * test covers extreme stages, where the mission type does not decide.
 */
#include "BattleLoopTest.h"

#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// For kill missions the condition picks the KillCount entry and the value is the threshold:
// condition 2 with value 5 passes at KillCount[2] = 5 and fails at 4.
struct MissionCase {
    const char* name;
    int type;
    int condition;
    int value;
    std::function<void(PlayInfo&)> play;
    bool done;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const MissionCase& c, std::ostream* os) {
    *os << c.name;
}

// Leaves the counters at their PlayInfo defaults. The TimeRunOut row depends on this, as the
// default RemainTime has to count as no time left.
void Nothing(PlayInfo&) {}

void AllHeroes(PlayInfo& play) {
    play.UseKangSkillCount = 1;
    play.UseLeeSkillCount = 1;
    play.UseYouSkillCount = 1;
}

class MissionCheckTest : public BattleLoopTest, public ::testing::WithParamInterface<MissionCase> {};

// The battle's mission and counters are set here; what the stage file held does not matter.
TEST_P(MissionCheckTest, DecidesTheMissionFromTheBattleCounters) {
    const MissionCase& c = GetParam();
    // The stage must not be an extreme one: there even type 0 succeeds, and rows that expect false
    // would fail.
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    battle->mission.Type = c.type;
    battle->mission.Condition = c.condition;
    battle->mission.Value = c.value;
    PlayInfo& play = GGGameData::sharedGameData()->m_PlayInfo;
    // Must come after StartBattle, so that nothing the set-up wrote reaches the check. Since play
    // is a reference, this resets the shared counters themselves.
    play = PlayInfo();
    c.play(play);
    EXPECT_EQ(c.done, battle->CheckMissionSuccess());
}

// Each type with a counter that just meets it and one that just misses it.
INSTANTIATE_TEST_SUITE_P(
    Types, MissionCheckTest,
    ::testing::Values(
        MissionCase{"NoneFailsWhateverWasDone", 0, 0, 0, AllHeroes, false},
        MissionCase{"KillsOfTheKindReachTheValue", 1, 2, 5, [](PlayInfo& p) { p.KillCount[2] = 5; }, true},
        MissionCase{"KillsOfTheKindShortOfTheValue", 1, 2, 5, [](PlayInfo& p) { p.KillCount[2] = 4; }, false},
        MissionCase{"KillsOfOtherKindsDoNotCount", 1, 2, 5,
                    [](PlayInfo& p) {
                        // Both neighbours of entry 2 are above the value of 5, so a check that
                        // added kinds together or read the entry next door would wrongly succeed.
                        p.KillCount[1] = 9;
                        p.KillCount[3] = 9;
                    },
                    false},
        MissionCase{"KillsOfAKindWithoutCounterFail", 1, 10, 1, Nothing, false},
        MissionCase{"ComboReachesTheValue", 2, 0, 12, [](PlayInfo& p) { p.MaxCombo = 12; }, true},
        MissionCase{"ComboShortOfTheValue", 2, 0, 12, [](PlayInfo& p) { p.MaxCombo = 11; }, false},
        MissionCase{"TimeRunOut", 3, 0, 90, Nothing, true},
        MissionCase{"TimeLeft", 3, 0, 90, [](PlayInfo& p) { p.RemainTime = 0.5f; }, false},
        MissionCase{"ItemsUsed", 4, 0, 0, [](PlayInfo& p) { p.UseItemCount = 1; }, true},
        MissionCase{"ItemsNotUsed", 4, 0, 0, Nothing, false},
        MissionCase{"NoItemsKept", 5, 0, 0, Nothing, true},
        MissionCase{"NoItemsBroken", 5, 0, 0, [](PlayInfo& p) { p.UseItemCount = 1; }, false},
        MissionCase{"XmanSummoned", 6, 0, 0, [](PlayInfo& p) { p.SummonXManCount = 1; }, true},
        MissionCase{"XmanNotSummoned", 6, 0, 0, Nothing, false},
        MissionCase{"NoXmanKept", 7, 0, 0, Nothing, true},
        MissionCase{"NoXmanBroken", 7, 0, 0, [](PlayInfo& p) { p.SummonXManCount = 1; }, false},
        MissionCase{"AnyHeroByOneOfThem", 8, 0, 0, [](PlayInfo& p) { p.UseYouSkillCount = 1; }, true},
        MissionCase{"AnyHeroByNone", 8, 0, 0, Nothing, false},
        MissionCase{"NoHeroKept", 9, 0, 0, Nothing, true},
        MissionCase{"NoHeroBroken", 9, 0, 0, [](PlayInfo& p) { p.UseLeeSkillCount = 1; }, false},
        MissionCase{"AllHeroesUsed", 10, 0, 0, AllHeroes, true},
        MissionCase{"AllHeroesButOne", 10, 0, 0,
                    [](PlayInfo& p) {
                        // Starts from the full set and takes one hero away, so the missing use
                        // alone decides the verdict.
                        AllHeroes(p);
                        p.UseKangSkillCount = 0;
                    },
                    false},
        MissionCase{"UnknownTypeSucceeds", 11, 0, 0, Nothing, true}),
    [](const ::testing::TestParamInfo<MissionCase>& info) { return std::string(info.param.name); });

TEST_F(BattleLoopTest, AnExtremeRunAlwaysDoesItsMission) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_Extreme, 1));
    ASSERT_EQ(kStageKind_Extreme, GGGameData::sharedGameData()->StageKind);
    // Type 0 fails in the table above even with every hero used, so success here can only come
    // from the stage kind.
    battle->mission.Type = 0;
    EXPECT_TRUE(battle->CheckMissionSuccess());
}

} // namespace
