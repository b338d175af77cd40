#include "BattleLoopTest.h"
#include "DataFilePatch.h"

#include "base/Log.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "java/StandInJavaSide.h"
#include "nodes/Scene.h"
#include "resources/LabelTTF.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <json/writer.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

} // namespace

// The countdown hands over on the first frame past 3 s: 192 frames of 1/64 s make exactly 3 s and
// still count down; the 193rd starts play.
TEST_F(BattleLoopTest, CountdownStartsPlayOnTheFirstFramePastThreeSeconds) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    ASSERT_EQ(kPlayState_Ready, Data()->PlayState);
    Step(192);
    EXPECT_EQ(kPlayState_Ready, Data()->PlayState);
    EXPECT_EQ(0, Data()->m_PlayInfo.WaveCount);
    Step();
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
}

// Castle 1 has waves of 3 A (1.5 s apart), 3 enemies (1.25 s) and 2 B (1.0 s). Each wave's enemies come
// one spawn interval apart; a new wave starts 0.1 s (7 frames) after the interval following the last
// spawn of the one before, and then paces by its own interval.
TEST_F(BattleLoopTest, WavesSpawnAtTheStagePace) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    for (int i = 0; i < 300 && Data()->PlayState == kPlayState_Ready; ++i) {
        frames(1);
    }
    ASSERT_EQ(kPlayState_Play, Data()->PlayState);
    ASSERT_EQ(0, battle->waveSpawnCount);
    std::vector<int> spawnFrames;
    std::vector<float> intervals;
    int seen = 0;
    for (int frame = 0; frame < 1200 && Data()->PlayState == kPlayState_Play; ++frame) {
        frames(1);
        if (battle->waveSpawnCount != seen) {
            ASSERT_EQ(seen + 1, battle->waveSpawnCount) << "one spawn per frame at most";
            seen = battle->waveSpawnCount;
            spawnFrames.push_back(frame);
            intervals.push_back(Data()->m_GenDelay);
        }
    }
    const std::vector<int> gaps = {96, 96, 103, 80, 80, 87, 64};
    ASSERT_EQ(gaps.size() + 1, spawnFrames.size()) << ::testing::PrintToString(spawnFrames);
    // The first spawn waits for the 0.1 s hold every battle starts with: seven frames, the first of them
    // the one that started play.
    EXPECT_EQ(5, spawnFrames[0]);
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_EQ(gaps[i], spawnFrames[i + 1] - spawnFrames[i]) << "spawn " << i + 1;
    }
    EXPECT_EQ((std::vector<float>{1.5f, 1.5f, 1.5f, 1.25f, 1.25f, 1.25f, 1.0f, 1.0f}), intervals);
    EXPECT_EQ(3, Data()->m_PlayInfo.WaveCount);
    EXPECT_EQ(8, Data()->m_PlayInfo.GenEnemyCount);
}

// Castle 2's time mission: the frame on which the time left reaches 0 ends the battle as a success, and
// the mission counts as done.
TEST_F(BattleLoopTest, TimeMissionRunningOutWinsTheBattle) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 2));
    ASSERT_FLOAT_EQ(90, Data()->m_PlayInfo.RemainTime);
    ASSERT_TRUE(StepToPlay());
    ASSERT_NE(nullptr, battle->timeLabel);
    Data()->m_PlayInfo.RemainTime = 60 + 2 * kDt;
    Step();
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
    EXPECT_EQ("01:00", battle->timeLabel->getString());
    Data()->m_PlayInfo.RemainTime = 2 * kDt;
    Step();
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
    EXPECT_FLOAT_EQ(kDt, Data()->m_PlayInfo.RemainTime);
    Step();
    EXPECT_EQ(kPlayState_End, Data()->PlayState);
    EXPECT_EQ(0, Data()->m_PlayInfo.RemainTime);
    EXPECT_EQ("00:00", battle->timeLabel->getString());
    EXPECT_TRUE(Data()->m_BattleSuccess);
    EXPECT_TRUE(battle->CheckMissionSuccess());
}

// Castle 1's mission is a kill count: no countdown runs, whatever time is left from elsewhere.
TEST_F(BattleLoopTest, OnlyATimeMissionCountsDown) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    ASSERT_TRUE(StepToPlay());
    Data()->m_PlayInfo.RemainTime = kDt;
    Step(2);
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
    EXPECT_FLOAT_EQ(kDt, Data()->m_PlayInfo.RemainTime);
}

class BattleLoopClimbTest : public BattleLoopTest, public ::testing::WithParamInterface<float> {};

// A pile of climbers at 510 or more is a defeat; just below it is not.
TEST_P(BattleLoopClimbTest, ClimbAtTheTopIsADefeat) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    ASSERT_TRUE(StepToPlay());
    Data()->m_ClimbHeight = GetParam();
    Step();
    const bool top = GetParam() >= 510;
    EXPECT_EQ(top ? kPlayState_End : kPlayState_Play, Data()->PlayState);
    EXPECT_FALSE(Data()->m_BattleSuccess);
}

INSTANTIATE_TEST_SUITE_P(Heights, BattleLoopClimbTest, ::testing::Values(509.9f, 510.0f, 600.0f));

// The combo: kills reported within 1.5 s of the last go on with the chain; the first kill of a chain pays
// nothing; a jump pays every count it passes; a break leaves the old chain's length minus 1 as the best.
TEST_F(BattleLoopTest, ComboWindowChainsAndPays) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    ASSERT_TRUE(StepToPlay());
    struct Kill {
        double at;
        int kills;
        int chain;
        int comboScore;
        int best;
    };
    // Times are binary exact: 95/64 s is inside the window, 1.5 s is not.
    const Kill script[] = {
        {10.0, 1, 1, 0, 0},                // first kill: no combo shown
        {10.0 + 95.0 / 64, 1, 2, 2, 1},    // shown 1 pays 2
        {11.5, 2, 4, 2 + 4 + 6, 3},        // 1 -> 3 pays 4 + 6
        {12.0, 3, 7, 12 + 8 + 10 + 12, 6}, // 3 -> 6 pays 8 + 10 + 12
        {12.5, 1, 8, 42 + 14, 7},          // 6 -> 7 pays 14
        {14.0, 1, 1, 56, 7},               // 1.5 s later: a new chain
    };
    for (const Kill& kill : script) {
        battle->m_dTotalTime = kill.at;
        Data()->m_FrameKillCount = kill.kills;
        Step();
        EXPECT_EQ(0, Data()->m_FrameKillCount) << kill.at;
        EXPECT_EQ(kill.chain, battle->comboCount) << kill.at;
        EXPECT_EQ(kill.comboScore, Data()->m_PlayInfo.ComboScore) << kill.at;
        EXPECT_EQ(kill.best, Data()->m_PlayInfo.MaxCombo) << kill.at;
    }
    EXPECT_EQ(7, battle->bestCombo);
}

// A frame with no kill leaves the chain as it is, however long ago the last kill was.
TEST_F(BattleLoopTest, FramesWithoutKillsKeepTheChain) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    ASSERT_TRUE(StepToPlay());
    battle->m_dTotalTime = 5;
    Data()->m_FrameKillCount = 3;
    Step();
    battle->m_dTotalTime = 50;
    Step();
    EXPECT_EQ(3, battle->comboCount);
    EXPECT_EQ(2, Data()->m_PlayInfo.MaxCombo);
}

// Once every wave has started and spawned, the battle is won at the first spawn interval that finds the
// field cleared.
TEST_F(BattleLoopTest, ClearingTheFieldAfterTheLastWaveWins) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    for (int i = 0; i < 64 * 30 && battle->waveSpawnCount < 8; ++i) {
        frames(1);
    }
    ASSERT_EQ(8, battle->waveSpawnCount);
    eng::Log::clear();
    frames(64 * 3);
    EXPECT_EQ(kPlayState_Play, Data()->PlayState) << "enemies are still on the field";
    EXPECT_EQ(8, battle->waveSpawnCount);
    // With no wave running, the pacing has nothing to spawn and asks the unit manager for nothing.
    EXPECT_FALSE(eng::Log::contains("AddEnemy")) << "no spawn is attempted without a wave";
    units->Clear();
    for (int i = 0; i < 64 * 30 && Data()->PlayState == kPlayState_Play; ++i) {
        frames(1);
    }
    EXPECT_FALSE(units->ExistFieldEnemy());
    EXPECT_EQ(kPlayState_End, Data()->PlayState);
    EXPECT_TRUE(Data()->m_BattleSuccess);
    EXPECT_EQ(3, Data()->m_PlayInfo.WaveCount);
}

// The wave gauge's label counts down the stage's enemies by wave spawns only: a fixed enemy placed by
// the castle does not count; a stage without enemies leaves the gauge alone.
TEST_F(BattleLoopTest, WaveLabelCountsOnlyWaveSpawns) {
    struct Case {
        int total;
        const char* label;
    };
    for (const Case& c : {Case{8, "7"}, Case{0, "-"}}) {
        ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
        battle->totalEnemyCount = c.total;
        battle->waveLabel = eng::LabelTTF::create("-", "", 20);
        battle->addChild(battle->waveLabel);
        GGUnitManager::sharedUnitManager()->AddFixedEnemy(battle, kAnimChar_Enemy_F, kAnimState_Run, 0,
                                                          eng::Vec2(300, 200));
        ASSERT_TRUE(StepToPlay());
        for (int i = 0; i < 64 && battle->waveSpawnCount == 0; ++i) {
            Step();
        }
        EXPECT_EQ(1, battle->waveSpawnCount);
        EXPECT_EQ(2, Data()->m_PlayInfo.GenEnemyCount) << "the fixed enemy counts as spawned";
        EXPECT_EQ(c.label, battle->waveLabel->getString()) << c.total;
    }
}

// Mana recharges by half the charge of the storage row the set-up filled it from, every half second of
// play but not through a pause (the half-second timer keeps running), up to the maximum. A level outside
// the table's 1..50 takes the nearest row, in the set-up and in the recharge alike.
TEST_F(BattleLoopTest, ManaRechargesEveryHalfSecondOfPlay) {
    const struct {
        int level;
        int row;
    } cases[] = {{1, 1}, {0, 1}, {75, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Data()->m_AccountInfo.StorageLevel = c.level;
        ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
        const StorageData* row = Data()->GetStorageTable(c.row);
        ASSERT_NE(nullptr, row);
        const float max = Data()->GetMaxManaValue();
        EXPECT_FLOAT_EQ(row->StorageAmount + Data()->m_AccountInfo.LevelMP, max);
        const float charge = row->ChargeAmount;
        ASSERT_GT(max, charge);
        Data()->SetCurManaValue(0);
        battle->Update_HalfSec(0.5f);
        EXPECT_EQ(0, Data()->GetCurManaValue()) << "not during the countdown";
        ASSERT_TRUE(StepToPlay());
        battle->Update_HalfSec(0.5f);
        EXPECT_FLOAT_EQ(charge * 0.5f, Data()->GetCurManaValue());
        battle->PausePlay(true);
        battle->Update_HalfSec(0.5f);
        EXPECT_FLOAT_EQ(charge * 0.5f, Data()->GetCurManaValue()) << "not while paused";
        battle->ResumePlay(true);
        battle->Update_HalfSec(0.5f);
        EXPECT_FLOAT_EQ(charge, Data()->GetCurManaValue());
        Data()->SetCurManaValue(max - 0.1f);
        battle->Update_HalfSec(0.5f);
        EXPECT_FLOAT_EQ(max, Data()->GetCurManaValue());
    }
}

// Castle 3's fireball time is 20 s: a period begins once the total time passes it, its one fireball is
// warned of 1 to 20 s later at the cannon's height, flies a second after the warning and is gone after
// its 2.5 s run.
TEST_F(BattleLoopTest, FireballComesOncePerPeriodAfterItsWarning) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 3));
    ASSERT_FLOAT_EQ(20, battle->fireballPeriodEnd);
    for (int i = 0; i < 300 && Data()->PlayState == kPlayState_Ready; ++i) {
        frames(1);
    }
    battle->m_dTotalTime = 21;
    frames(1);
    const float periodStart = static_cast<float>(battle->m_dTotalTime);
    EXPECT_FLOAT_EQ(periodStart + 20, battle->fireballPeriodEnd);
    EXPECT_GE(battle->nextFireballTime, periodStart + 1);
    EXPECT_LE(battle->nextFireballTime, periodStart + 20);
    int frame = 0;
    while (frame < 64 * 25 && battle->fireballWarnings.empty()) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(1u, battle->fireballWarnings.size());
    EXPECT_FLOAT_EQ(battle->fireballPeriodEnd + static_cast<float>(battle->m_dTotalTime),
                    battle->nextFireballTime)
        << "no second fireball in this period";
    eng::Node* warning = battle->fireballWarnings[0].get();
    EXPECT_EQ(247, warning->getTag());
    EXPECT_EQ(Data()->m_CannonPos.y, warning->getPosition().y);
    const size_t fires = battle->enemyFires.size();
    frames(65);
    EXPECT_TRUE(battle->fireballWarnings.empty());
    ASSERT_EQ(fires + 1, battle->enemyFires.size());
    eng::Node* fireball = battle->enemyFires.back().get();
    EXPECT_EQ(165, fireball->getTag());
    EXPECT_EQ(battle, fireball->getParent());
    EXPECT_EQ(-100, fireball->getPosition().x);
    frames(64);
    EXPECT_GT(fireball->getPosition().x, -100) << "it flies after half a second";
    frames(64 * 2);
    EXPECT_EQ(fires, battle->enemyFires.size());
    EXPECT_TRUE(battle->fireballWarnings.empty()) << "one fireball per period";
}

// The pause popup's OK leaves at the next half second without an end: combo reports its best combo and
// goes to the lobby with training; every other mode reaches the result scene unwon.
TEST_F(BattleLoopTest, ExitRequestLeavesByModeWithoutAnEnd) {
    struct Case {
        int kind;
        int key;
        const char* scene;
        size_t scoreReports;
    };
    const Case cases[] = {
        {kStageKind_FirstArea, 1, "ResultScene", 0},
        {kStageKind_Training, 1, "PubScene", 0},
        {kStageKind_Combo, 1, "PubScene", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        ASSERT_NE(nullptr, StartBattle(c.kind, c.key));
        ASSERT_TRUE(StepToPlay());
        battle->bestCombo = 12;
        battle->exitRequested = true;
        battle->Update_HalfSec(0.5f);
        EXPECT_FALSE(battle->exitRequested);
        battle = nullptr;
        frames(3);
        eng::Scene* running = director().getRunningScene();
        ASSERT_NE(nullptr, running);
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_EQ(c.scene, running->getChildren().front()->describe());
        EXPECT_EQ(0, Data()->m_BattleSuccess);
        const std::vector<eng::JavaCall> reports = java->callsOf("com/Platform/PlatformManager", "SendScore");
        ASSERT_EQ(c.scoreReports, reports.size());
        eng::JavaSide::install(nullptr);
    }
}

// Extreme mode: once a block of ten waves is used up and the field is clear, the next block is loaded
// and its first enemy comes 7 s after the next spawn interval has run out.
TEST_F(BattleLoopTest, ExtremeNextBlockWaitsSevenSeconds) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_Extreme, 10001));
    ASSERT_TRUE(StepToPlay());
    GGStageManager* stage = GGStageManager::sharedStageManager();
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    const int firstWave = stage->GetNewExtreamWaveNum();
    int frame = 0;
    int loadFrame = -1;
    int spawned = battle->waveSpawnCount;
    int firstSpawnAfterLoad = -1;
    for (; frame < 64 * 200 && firstSpawnAfterLoad < 0; ++frame) {
        Step();
        if (units->GetWaveQueue().empty() && !units->GetUnitList().empty()) {
            units->Clear();
        }
        if (loadFrame < 0 && battle->spawnHoldDelay == 7.0f) {
            loadFrame = frame;
            EXPECT_EQ(firstWave + 10, stage->GetNewExtreamWaveNum());
        }
        if (battle->waveSpawnCount != spawned) {
            spawned = battle->waveSpawnCount;
            if (loadFrame >= 0) {
                firstSpawnAfterLoad = frame;
            }
        }
    }
    ASSERT_GE(loadFrame, 0) << "the first block never ran out";
    ASSERT_GE(firstSpawnAfterLoad, 0);
    const float interval = GGGameData::sharedGameData()->m_GenDelay;
    // The interval, then 7 s of hold (448 frames counted from the one on which the interval ran out).
    EXPECT_EQ(static_cast<int>(interval * 64) + 447, firstSpawnAfterLoad - loadFrame);
    EXPECT_EQ(kPlayState_Play, Data()->PlayState);
}

// The first combo wave: two enemies A that are all invisible and one bird that brings four more, as the
// combo stage says; the campaign stage loaded before says otherwise (20 %, 10 %, 2 birds).
TEST_F(BattleLoopTest, ComboWavesReadTheirOwnStageAndLeaveTheExtremeRecordAlone) {
    ASSERT_NE(nullptr, StartBattle(kStageKind_FirstArea, 1));
    std::ifstream fixture(std::string(FIXTURE_DIR) + "/data/Stage/ComboStage_All.json");
    const std::string text((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    Json::Value combo;
    ASSERT_TRUE(JsonRead::Parse(text.c_str(), combo));
    Json::Value& first = combo["QuestData"][0];
    first["InvisibleA_Rate"] = 100;
    first["SuperA_Rate"] = 0;
    first["Extra_Bird_Count"] = 4;
    first["Wave1"]["EnemyType"] = Json::Value(Json::arrayValue);
    first["Wave1"]["EnemyType"].append("A");
    first["Wave1"]["EnemyType"].append("M");
    first["Wave1"]["EnemyNum"] = Json::Value(Json::arrayValue);
    first["Wave1"]["EnemyNum"].append(2);
    first["Wave1"]["EnemyNum"].append(1);
    first["Wave1"]["EnemyKind"] = 2;
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/Stage/ComboStage_All.dat",
                                                      Json::writeString(Json::StreamWriterBuilder(), combo)));
    AccountInfo& account = Data()->m_AccountInfo;
    account.MaxExtreamWave = 3;
    account.ExtreamStartWave = 1;
    account.LastExtreamWave = 2;
    account.ReportExtreamWave = 1;

    ASSERT_NE(nullptr, StartBattle(kStageKind_Combo, 1));
    ASSERT_TRUE(StepToPlay());
    GGStageManager* stage = GGStageManager::sharedStageManager();
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    // The variant of each enemy A of the first wave (while the next wave to come is the second).
    std::map<const GGUnitEnemyA*, int> variants;
    int birdsToCome = -1;
    for (int frame = 0; frame < 64 * 120 && stage->GetNewExtreamWaveNum() <= 6; ++frame) {
        Step();
        for (GGUnit* unit : units->GetUnitList()) {
            if (stage->GetNewExtreamWaveNum() != 2) {
                continue;
            }
            if (const auto* a = dynamic_cast<const GGUnitEnemyA*>(unit)) {
                variants.emplace(a, a->GetVariant());
            }
            if (unit->GetCharType() == kAnimChar_Enemy_M && birdsToCome < 0) {
                birdsToCome = Data()->m_ExtraBirdCount;
            }
        }
        if (units->GetWaveQueue().empty() && !units->GetUnitList().empty()) {
            units->Clear();
        }
    }
    ASSERT_GT(stage->GetNewExtreamWaveNum(), 6) << "the combo ran five waves";
    ASSERT_EQ(2u, variants.size());
    for (const auto& [unit, variant] : variants) {
        EXPECT_EQ(GGUnitEnemyA::kVariantInvisible, variant);
    }
    EXPECT_EQ(4, birdsToCome);
    EXPECT_EQ(3, account.MaxExtreamWave);
    EXPECT_EQ(1, account.ExtreamStartWave);
    EXPECT_EQ(2, account.LastExtreamWave);
    EXPECT_EQ(1, account.ReportExtreamWave);
}
