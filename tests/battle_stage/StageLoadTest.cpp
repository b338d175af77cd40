/*
 * Loads stages of each mode from the fixture files and checks what the stage manager then reports.
 * One-stage modes keep up to ten waves that are read by index, along with a mission, reward points
 * and enemy values. Extreme and combo load a block of waves with a cursor: HandOverNewExtreamWave
 * gives out the wave at the cursor and moves on, and the block getters then describe the wave just
 * given out. Once it returns false the block is used up and another has to be loaded. The manager
 * is shared, so loads within a test follow one another on the same state.
 */
#include "StageTest.h"

#include "data/GGGameData.h"

#include <vector>

namespace {

// The fixture's extreme wave w holds 1 + w % 3 enemies of letter 'A' + (w - 1) % 13, and enemy A has
// 1000 + w hit points; so the waves handed over name the file entries they came from.
std::string ExtremeLetters(int w) {
    // Wave 1 gives AA (1 + 1 copies). Wave 14 starts the letters again with AAA (1 + 2 copies).
    // Wave 101 gives JJJ, since 100 % 13 is 9 and J is nine letters after A.
    return std::string(static_cast<std::size_t>(1 + w % 3), static_cast<char>('A' + (w - 1) % 13));
}

std::vector<std::string> ExtremeWaves(int from, int count) {
    std::vector<std::string> waves;
    for (int w = from; w < from + count; ++w) {
        waves.push_back(ExtremeLetters(w));
    }
    return waves;
}

// Rows are filled by position, so the order of the fields must match the order of the values in
// Cases. Block rows leave the mission empty and the reward at 0, as the test compares neither for
// them.
struct StageCase {
    const char* name;
    int kind;
    // The castle; in extreme rows the wave the run continues from.
    int key;
    bool night;
    const char* path;
    // One-stage modes: every wave of the stage. Block modes: the waves handed over, from the cursor on.
    std::vector<std::string> waves;
    MissionData mission;
    int rewardPoint;
    // Enemy A's hit points; in block modes those of the first wave handed over (one more per wave).
    float hpA;
    // Block modes: the waves of the block before the first one handed over.
    int cursor;
};

// The two modes whose waves come out through hand-overs; the others are read by index.
bool IsBlockMode(int kind) {
    return kind == kStageKind_Extreme || kind == kStageKind_Combo;
}

// Extreme waves lie in blocks of ten, so the expected cursor is (wave - 1) % 10. Wave 137 belongs
// to the block 131 to 140: six waves lie before it and four are left to hand over, 137 to 140.
// Wave 10 is the last of its block, with cursor 9 and one wave left, and wave 11 opens the next
// block at cursor 0.
const std::vector<StageCase>& Cases() {
    // clang-format off
    static const std::vector<StageCase> cases = {
        {"normal castle 1", 2, 1, false, "Stage/02/day/", {"AAA", "AAB", "BB"}, {1, 0, 5}, 10, 100, 0},
        {"normal castle 2, ten waves", 2, 2, false, "Stage/02/day/",
            {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, {3, 0, 90}, 12, 120, 0},
        {"normal castle 15 at night", 2, 15, true, "Stage/02/night/", {"A"}, {1, 0, 1}, 0, 100, 0},
        {"normal castle 21 by day", 3, 21, false, "Stage/03/day/", {"A"}, {1, 0, 1}, 0, 100, 0},
        {"door castle 101", 7, 101, false, "Stage/07/", {"DD", "EF"}, {4, 0, 0}, 16, 0, 0},
        {"hard castle 1001", 2, 1001, false, "Stage/02/day/",
            {"C", "CC", "CCC", "CCCC"}, {5, 0, 0}, 20, 0, 0},
        {"hard castle 1002 of wrong types", 2, 1002, false, "Stage/02/day/", {"?AA"}, {0, 0, 0}, 0, 0, 0},
        {"event stage 20001", 100, 20001, true, "Stage/01/", {"G", "AAK"}, {6, 0, 0}, 30, 0, 0},
        {"training 1 reads no mission", 101, 1, true, "Stage/01/", {"AAAA"}, {0, 0, 0}, 0, 80, 0},
        {"combo 1", 102, 1, true, "Stage/01/",
            {"AA", "BB", "CC", "DD", "EE", "FF", "KK", "LL", "MM", "AA"}, {}, 0, 500, 0},
        {"extreme wave 1", 1, 1, true, "Stage/01/", ExtremeWaves(1, 10), {}, 0, 1001, 0},
        {"extreme wave 10", 1, 10, true, "Stage/01/", ExtremeWaves(10, 1), {}, 0, 1010, 9},
        {"extreme wave 11", 1, 11, true, "Stage/01/", ExtremeWaves(11, 10), {}, 0, 1011, 0},
        {"extreme wave 100", 1, 100, true, "Stage/01/", ExtremeWaves(100, 1), {}, 0, 1100, 9},
        {"extreme wave 101, second file", 1, 101, true, "Stage/01/", ExtremeWaves(101, 10), {}, 0, 1101, 0},
        {"extreme wave 137", 1, 137, true, "Stage/01/", ExtremeWaves(137, 4), {}, 0, 1137, 6},
    };
    // clang-format on
    return cases;
}

TEST_F(StageTest, EveryModeLoadsItsWavesAndMission) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    for (const StageCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Extreme rows continue from their wave; the best block's first wave would be wave 1.
        account.ExtremeContinueKind = -1;
        account.LastExtreamWave = c.key;
        account.ExtreamStartWave = 1;
        // A wave count is never negative, so the value compared below must have been written by
        // this row's load.
        GGGameData::sharedGameData()->m_StageWaveCount = -1;

        ASSERT_TRUE(stages().SetStage(nullptr, c.kind, c.key));
        EXPECT_EQ(stages().GetStageKind(), c.kind);
        EXPECT_EQ(stages().IsNight(), c.night);
        EXPECT_EQ(stages().GetStagePath(), c.path);

        // One-stage rows end at the continue; the hand-over checks after this branch are for block
        // modes.
        if (!IsBlockMode(c.kind)) {
            EXPECT_EQ(GGGameData::sharedGameData()->m_StageWaveCount, static_cast<int>(c.waves.size()));
            // Runs on past the stage's own waves, because a longer stage from an earlier row must
            // leave nothing behind: castle 2 fills ten waves and castle 15, loaded next, has one.
            for (int w = 0; w < kStageWaveCount; ++w) {
                EXPECT_EQ(QuestWave(w), w < static_cast<int>(c.waves.size()) ? c.waves[w] : "")
                    << "wave " << w;
            }
            const MissionData* mission = stages().GetMissionData();
            ASSERT_NE(mission, nullptr);
            EXPECT_EQ(mission->Type, c.mission.Type);
            EXPECT_EQ(mission->Condition, c.mission.Condition);
            EXPECT_EQ(mission->Value, c.mission.Value);
            EXPECT_EQ(stages().GetRewardPoint(), c.rewardPoint);
            EXPECT_EQ(stages().GetEnemyHP(kAnimChar_Enemy_A), c.hpA);
            continue;
        }

        EXPECT_EQ(stages().GetNewExtreamCursor(), c.cursor);
        // Combo numbers its waves from 1, while an extreme run is at the wave taken from the
        // account, which equals the row's key here. For wave 137 the check before the first
        // hand-over expects 1136 hit points, those of wave 136.
        const int firstWave = c.kind == kStageKind_Extreme ? c.key : 1;
        EXPECT_EQ(stages().GetNewExtreamWaveNum(), firstWave);
        // Until a wave is handed over the getters read the wave before the cursor, or the defaults.
        EXPECT_EQ(stages().GetNewExtreamEnemyHP(kAnimChar_Enemy_A), c.cursor == 0 ? 100.0f : c.hpA - 1);
        int handed = 0;
        EnemyWaveList wave;
        float genDelay = 0;
        while (stages().HandOverNewExtreamWave(&wave, &genDelay)) {
            // Stops the test before c.waves is read past its end, should more waves come out than
            // the row lists.
            ASSERT_LT(handed, static_cast<int>(c.waves.size()));
            EXPECT_EQ(Letters(wave), c.waves[handed]) << "hand-over " << handed;
            // Hit points grow by one per wave in the fixture, so a start at 137 gives 1137, 1138,
            // 1139 and 1140. This shows that the getters move along with each hand-over.
            EXPECT_EQ(stages().GetNewExtreamEnemyHP(kAnimChar_Enemy_A), c.hpA + handed);
            EXPECT_EQ(genDelay, 1.0f);
            // Emptied so that the next comparison sees the enemies of one hand-over alone.
            wave.clear();
            ++handed;
        }
        EXPECT_EQ(handed, static_cast<int>(c.waves.size()));
        // After the last hand-over the number stands just past the block: 137 + 4 = 141.
        EXPECT_EQ(stages().GetNewExtreamWaveNum(), firstWave + handed);
    }
}

TEST_F(StageTest, CampaignValuesComeFromTheEntry) {
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1));
    EXPECT_EQ(stages().GetEnemyAP(kAnimChar_Enemy_A), 15.0f);
    EXPECT_EQ(stages().GetEnemySpeed(kAnimChar_Enemy_A), 40.0f);
    EXPECT_EQ(stages().GetEnemyAttackRate(kAnimChar_Enemy_A), 1.5f);
    EXPECT_FALSE(stages().GetEnemyRevive(kAnimChar_Enemy_A));
    EXPECT_EQ(stages().GetEnemyHP(kAnimChar_Enemy_B), 150.0f);
    EXPECT_EQ(stages().GetEnemyAttackRate(kAnimChar_Enemy_B), 2.25f);
    EXPECT_TRUE(stages().GetEnemyRevive(kAnimChar_Enemy_B));
    EXPECT_EQ(stages().GetGenDelay(0, 0), 1.5f);
    EXPECT_EQ(stages().GetGenDelay(0, 1), 1.25f);
    // Castle 1 has three waves, so index 3 has no delay of its own and reads as 0.
    EXPECT_EQ(stages().GetGenDelay(0, 3), 0.0f);
    EXPECT_EQ(stages().GetExtraBirdSpawn(), 2);
    EXPECT_EQ(stages().GetInvARate(), 20);
    EXPECT_EQ(stages().GetSuperARate(), 10);
    EXPECT_FALSE(stages().IsClimbPass());
    // 3 + 3 + 2 enemies from the waves AAA, AAB and BB.
    EXPECT_EQ(stages().GetQuestTotalEnemysCount(), 8);
    // Kinds outside A to N have no values rather than reading past the tables.
    EXPECT_EQ(stages().GetEnemyHP(0), 0.0f);
    EXPECT_EQ(stages().GetEnemyHP(kAnimChar_EnemyMax), 0.0f);
}

TEST_F(StageTest, ValuesOfTheWrongTypeReadAsMissing) {
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1002));
    // "RewardPoint": "50", "EnemyA_HP": "100", "EnemyA_Revive": "yes", "ClimbPass": "true",
    // "MissionData": [...], "GenDelay": "1.0", an enemy type 7 and "Wave2": "B".
    EXPECT_EQ(stages().GetRewardPoint(), 0);
    EXPECT_EQ(stages().GetEnemyHP(kAnimChar_Enemy_A), 0.0f);
    EXPECT_FALSE(stages().GetEnemyRevive(kAnimChar_Enemy_A));
    EXPECT_FALSE(stages().IsClimbPass());
    EXPECT_EQ(stages().GetGenDelay(0, 0), 0.0f);
    // "Wave2" is text instead of an object, which ends the list of waves after the first one.
    EXPECT_EQ(GGGameData::sharedGameData()->m_StageWaveCount, 1);
    // A real where a whole number is expected is cut to it.
    EXPECT_EQ(stages().GetEnemyAP(kAnimChar_Enemy_A), 12.0f);
}

TEST_F(StageTest, CopyingAWaveAppendsAndKeepsTheStagesList) {
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1));
    EnemyWaveList out = {kAnimChar_Enemy_N};
    stages().CopyEnemyWaveList(0, 1, &out);
    stages().CopyEnemyWaveList(0, 1, &out);
    // The N put in beforehand and two copies of the three enemies AAB: 1 + 3 + 3 = 7.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out.front(), kAnimChar_Enemy_N);
    // These two indexes lie just outside the range 0 to kStageWaveCount - 1 and must add nothing.
    stages().CopyEnemyWaveList(0, kStageWaveCount, &out);
    stages().CopyEnemyWaveList(0, -1, &out);
    EXPECT_EQ(out.size(), 7u);
    EXPECT_EQ(QuestWave(1), "AAB");
}

TEST_F(StageTest, AStageWithoutAMissionDropsTheLastOne) {
    // Castle 2 leaves a mission of type 3 for the next load to drop; without it, the zeros below
    // could simply be the initial state.
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 2));
    ASSERT_EQ(stages().GetMissionData()->Type, 3);
    // The training entry carries a time mission that training does not read.
    ASSERT_TRUE(stages().SetStage(nullptr, 101, 1));
    EXPECT_EQ(stages().GetMissionData()->Type, 0);
    EXPECT_EQ(stages().GetMissionData()->Value, 0);
}

TEST_F(StageTest, BlockModesClearThePassFlag) {
    // Castle 3 sets the flag, so that the combo load has something to clear.
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 3));
    ASSERT_TRUE(stages().IsClimbPass());
    ASSERT_TRUE(stages().SetStage(nullptr, 102, 1));
    EXPECT_FALSE(stages().IsClimbPass());
    // Ten waves of two enemies each.
    EXPECT_EQ(stages().GetComoboStageTotalEnemysCount(), 20);
}

TEST_F(StageTest, ANewExtremeRunStartsAtTheBestBlock) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // Both runs pass the same key, 10001; the account decides the wave. Kind 0 starts at
    // ExtreamStartWave, here 31, the first wave of its block, and takes no notice of
    // LastExtreamWave.
    account.ExtremeContinueKind = 0;
    account.ExtreamStartWave = 31;
    account.LastExtreamWave = 37;
    ASSERT_TRUE(stages().SetStage(nullptr, 1, 10001));
    EXPECT_EQ(stages().GetNewExtreamWaveNum(), 31);
    EXPECT_EQ(stages().GetNewExtreamCursor(), 0);

    account.ExtremeContinueKind = -2; // a continue earned by a video
    ASSERT_TRUE(stages().SetStage(nullptr, 1, 10001));
    EXPECT_EQ(stages().GetNewExtreamWaveNum(), 37);
    // 37 is the seventh wave of the block 31 to 40, so six waves lie before it.
    EXPECT_EQ(stages().GetNewExtreamCursor(), 6);
}

TEST_F(StageTest, BlockGettersHaveDefaultsBeforeTheFirstHandOver) {
    // Loading alone leaves the cursor at 0 with no wave before it, so the getters give fixed
    // defaults and not the values of wave 1: hit points read 100 here, but 1001 once wave 1 has
    // been handed over.
    ASSERT_TRUE(stages().LoadEnemyForNewExtream(1));
    EXPECT_EQ(stages().GetNewExtreamEnemyHP(kAnimChar_Enemy_A), 100.0f);
    EXPECT_EQ(stages().GetNewExtreamEnemyAP(kAnimChar_Enemy_A), 100.0f);
    EXPECT_EQ(stages().GetNewExtreamEnemySpeed(kAnimChar_Enemy_A), 30.0f);
    EXPECT_EQ(stages().GetNewExtreamEnemyAttackRate(kAnimChar_Enemy_A), 100.0f);
    EXPECT_FALSE(stages().GetNewExtreamEnemyRevive(kAnimChar_Enemy_A));
    EXPECT_EQ(stages().GetNewExtreamXmanLevel(), 5);
    EXPECT_EQ(stages().GetNewExtreamExtraBirdSpawn(), 0);
    EXPECT_FALSE(stages().IsAppearXmanForNew());
    EXPECT_EQ(stages().GetNewExtreamInvARate(), 0);
    EXPECT_EQ(stages().GetNewExtreamSuperARate(), 0);

    // Wave 5 brings an X-Man at level 5, wave 7 an extra bird; rates follow the wave.
    EnemyWaveList wave;
    float genDelay = 0;
    for (int w = 1; w <= 5; ++w) {
        ASSERT_TRUE(stages().HandOverNewExtreamWave(&wave, &genDelay));
    }
    EXPECT_TRUE(stages().IsAppearXmanForNew());
    EXPECT_EQ(stages().GetNewExtreamXmanLevel(), 5);
    EXPECT_EQ(stages().GetNewExtreamInvARate(), 5);
    ASSERT_TRUE(stages().HandOverNewExtreamWave(&wave, &genDelay));
    ASSERT_TRUE(stages().HandOverNewExtreamWave(&wave, &genDelay));
    EXPECT_FALSE(stages().IsAppearXmanForNew());
    EXPECT_EQ(stages().GetNewExtreamExtraBirdSpawn(), 1);
    // Wave 7's level differs from the default of 5, so this value must come from the file.
    EXPECT_EQ(stages().GetNewExtreamXmanLevel(), 2);
}

TEST_F(StageTest, ExtremeWavesBelowOneStartAtWaveOne) {
    // -1 is not in this list: it has a meaning of its own, asking for the block that follows the
    // one in use, as the next test shows.
    for (const int wave : {0, -5, -100}) {
        SCOPED_TRACE(wave);
        ASSERT_TRUE(stages().LoadEnemyForNewExtream(wave));
        EXPECT_EQ(stages().GetNewExtreamWaveNum(), 1);
        EXPECT_EQ(stages().GetNewExtreamCursor(), 0);
        EnemyWaveList list;
        float genDelay = 0;
        ASSERT_TRUE(stages().HandOverNewExtreamWave(&list, &genDelay));
        EXPECT_EQ(Letters(list), ExtremeLetters(1));
        EXPECT_EQ(stages().GetNewExtreamEnemyHP(kAnimChar_Enemy_A), 1001.0f);
    }
}

TEST_F(StageTest, TheNextBlockFollowsAUsedUpOneAcrossFiles) {
    // Wave 95 lies in the block 91 to 100, so six waves remain, 95 to 100, and the wave number
    // then stands at 101.
    ASSERT_TRUE(stages().LoadEnemyForNewExtream(95));
    EnemyWaveList list;
    float genDelay = 0;
    int handed = 0;
    while (stages().HandOverNewExtreamWave(&list, &genDelay)) {
        ++handed;
    }
    ASSERT_EQ(handed, 6);
    ASSERT_EQ(stages().GetNewExtreamWaveNum(), 101);

    // -1 carries on from the wave number reached, so the block has to be used up first. Wave 101
    // is the first entry of the second file, hence cursor 0.
    ASSERT_TRUE(stages().LoadEnemyForNewExtream(-1));
    EXPECT_EQ(stages().GetNewExtreamWaveNum(), 101);
    EXPECT_EQ(stages().GetNewExtreamCursor(), 0);
    // Drops what the loop left in the list, so that Letters sees wave 101 alone.
    list.clear();
    ASSERT_TRUE(stages().HandOverNewExtreamWave(&list, &genDelay));
    EXPECT_EQ(Letters(list), ExtremeLetters(101));
    EXPECT_EQ(stages().GetNewExtreamEnemyHP(kAnimChar_Enemy_A), 1101.0f);
}

} // namespace
