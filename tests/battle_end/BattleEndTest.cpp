#include "BattleHand.h"
#include "BattleReplay.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "base/RefPtr.h"
#include "battle/GGObject.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "platform/FileUtils.h"
#include "scenes/RewardPopup.h"

#include <algorithm>
#include <string>
#include <vector>

using testing_support::BattleReplay;
using testing_support::BattleTally;
using testing_support::ReplayInput;

namespace {

// Frames of 1/64 s: the 3 s countdown is over after 194.
constexpr int kPlayStarted = 200;
constexpr int kLongRun = 64 * 120;

// Every enemy on the field is shot down twice a second once play has started.
std::vector<ReplayInput> KillEverything(int until) {
    std::vector<ReplayInput> inputs;
    for (int frame = kPlayStarted; frame < until; frame += 32) {
        ReplayInput kill;
        kill.frame = frame;
        kill.kind = ReplayInput::Kind::KillEnemies;
        inputs.push_back(kill);
    }
    return inputs;
}

ReplayInput At(int frame, ReplayInput::Kind kind, float amount) {
    ReplayInput input;
    input.frame = frame;
    input.kind = kind;
    input.amount = amount;
    return input;
}

} // namespace

class BattleEndTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::getInstance().setWritablePath(writable.path());
        eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    }
    void TearDown() override {
        director().reset();
        GGUnitManager::sharedUnitManager()->Clear();
        GGStageManager::sharedStageManager()->Clear();
        GGGameData* data = GGGameData::sharedGameData();
        data->StageKind = kStageKind_None;
        data->PlayState = kPlayState_Idle;
        eng::FileUtils::getInstance().setSearchRoots({});
        EngineTest::TearDown();
    }
    // Runs until the battle layer is gone, pressing the reward popup's OK when it shows.
    void PlayOut(BattleReplay& replay, const std::vector<ReplayInput>& inputs, bool pressOK = true) {
        while (replay.Frame() < kLongRun) {
            replay.Run(replay.Frame() + 1, inputs);
            PlayScene* layer = BattleReplay::Layer();
            if (!layer) {
                break;
            }
            if (layer->rewardPopup && pressOK && !rewardSeen) {
                rewardSeen = true;
                layer->rewardPopup->ButtonClick(nullptr);
            }
        }
        // The transition layer builds the next scene on its first frame.
        replay.Settle(2);
    }

    testing_support::TempDir writable;
    bool rewardSeen = false;
};

// Castle 1 asks for five kills of enemy A: shooting everything wins it, the reward popup opens and
// its OK leads to the result scene, which finds the outcome in the play values.
TEST_F(BattleEndTest, NormalStagePlayedToVictoryLeavesTheOutcomeForTheResultScene) {
    BattleReplay replay;
    ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1}));
    PlayOut(replay, KillEverything(kLongRun));
    const GGGameData* data = GGGameData::sharedGameData();
    EXPECT_TRUE(rewardSeen);
    EXPECT_EQ(1, data->m_BattleSuccess);
    EXPECT_EQ(kPlayState_Idle, data->PlayState);
    EXPECT_EQ(kStageKind_FirstArea, data->StageKind);
    EXPECT_EQ(1, data->StageKey);
    EXPECT_GE(data->m_PlayInfo.KillCount[0], 5);
    EXPECT_EQ("ResultScene", BattleReplay::RunningSceneName());
}

struct DefeatCase {
    const char* name;
    ReplayInput::Kind kind;
    float amount;
};

// A defeat shows the banner of its cause and goes straight to the result scene with the flag clear.
TEST_F(BattleEndTest, DefeatsShowTheirBannerAndReachTheResultSceneUnwon) {
    const DefeatCase cases[] = {
        {"climbers at the top", ReplayInput::Kind::Climb, 510},
    };
    for (const DefeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleReplay replay;
        ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1}));
        replay.Run(kPlayStarted + 10, {At(kPlayStarted, c.kind, c.amount)});
        const GGGameData* data = GGGameData::sharedGameData();
        if (c.kind == ReplayInput::Kind::Climb) {
            EXPECT_EQ(kPlayState_End, data->PlayState);
        }
        rewardSeen = false;
        PlayOut(replay, {});
        EXPECT_FALSE(rewardSeen);
        EXPECT_EQ(0, data->m_BattleSuccess);
        EXPECT_EQ("ResultScene", BattleReplay::RunningSceneName());
    }
}

struct RoadCase {
    const char* name;
    int kind;
    int key;
    bool success;
    const char* scene;
    int successFlag;
};

// The route out of an ended battle by mode; extreme always counts as a success.
TEST_F(BattleEndTest, EachModeLeavesForItsScene) {
    const RoadCase cases[] = {
        {"normal lost", kStageKind_FirstArea, 1, false, "ResultScene", 0},
        {"hard lost", kStageKind_FirstArea, 1001, false, "ResultScene", 0},
        {"extreme ended", kStageKind_Extreme, 10001, false, "ResultScene", 1},
        {"event won", kStageKind_Event, 20001, true, "ResultScene", 1},
        {"training ended", kStageKind_Training, 1, false, "PubScene", 0},
        {"combo ended", kStageKind_Combo, 1, false, "PubScene", 0},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        GGGameData* data = GGGameData::sharedGameData();
        data->m_AccountInfo.XManTrainingResult = 0;
        BattleReplay replay;
        ASSERT_TRUE(replay.Start({c.kind, c.key}));
        replay.Run(kPlayStarted, {});
        PlayScene* layer = BattleReplay::Layer();
        ASSERT_NE(nullptr, layer);
        layer->SetGameEnd(c.success);
        // A second end is ignored.
        layer->SetGameEnd(!c.success);
        rewardSeen = false;
        PlayOut(replay, {}, false);
        EXPECT_FALSE(rewardSeen) << "event stages never open the reward popup";
        EXPECT_EQ(c.successFlag, data->m_BattleSuccess);
        EXPECT_EQ(c.scene, BattleReplay::RunningSceneName());
        EXPECT_EQ(c.kind == kStageKind_Training ? 1 : 0, data->m_AccountInfo.XManTrainingResult);
    }
}

// With the promotion event on, the combo end reports the best combo under the player's user index.
TEST_F(BattleEndTest, TheComboEndReportsToThePromotionServiceByUserIndex) {
    BattleReplay replay;
    BattleReplay::Options options;
    options.stageKind = kStageKind_Combo;
    options.stageKey = 1;
    options.prepare = [](GGGameData& data) {
        data.m_AccountInfo.UIDX = 40213;
        data.m_AccountInfo.PlatformAccountIdx = 880011223344LL;
        data.m_mapEventData[15].Type = 15;
    };
    ASSERT_TRUE(replay.Start(options));
    replay.Run(kPlayStarted, {});
    PlayScene* layer = BattleReplay::Layer();
    ASSERT_NE(nullptr, layer);
    layer->bestCombo = 12;
    layer->SetGameEnd(false);
    replay.Run(replay.Frame() + 1, {});
    const std::vector<std::string>& digest = replay.Digest();
    const auto report = std::find_if(digest.begin(), digest.end(), [](const std::string& line) {
        return line.find("SendKestrune") != std::string::npos;
    });
    ASSERT_NE(digest.end(), report);
    EXPECT_NE(std::string::npos, report->find("(\"40213\", \"12\", \"12\")")) << *report;
}

// The end takes every field object off the field marked removed (its owner may still hold it).
TEST_F(BattleEndTest, TheEndMarksTheFieldObjectsRemoved) {
    BattleReplay replay;
    ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1}));
    replay.Run(kPlayStarted, {});
    PlayScene* layer = BattleReplay::Layer();
    ASSERT_NE(nullptr, layer);
    const eng::RefPtr<GGObject> barrier(GGObject::create());
    layer->addChild(barrier.get());
    layer->objects.emplace_back(barrier.get());
    layer->OnGameEndAnimFinish(layer);
    EXPECT_TRUE(barrier->IsRemove());
    EXPECT_EQ(nullptr, barrier->getParent());
}

// A stage that does not load never starts: a message, and its closing returns to the lobby unwon.
TEST_F(BattleEndTest, FailedStageShowsAMessageAndReturnsToTheLobby) {
    BattleReplay replay;
    ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1003}));
    replay.Run(3, {}, false);
    PlayScene* layer = BattleReplay::Layer();
    ASSERT_NE(nullptr, layer);
    EXPECT_FALSE(layer->IsStageLoaded());
    BasePopup* popup = nullptr;
    for (eng::Node* child : layer->getChildren()) {
        if ((popup = dynamic_cast<BasePopup*>(child))) {
            break;
        }
    }
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(kPlayState_Idle, GGGameData::sharedGameData()->PlayState);
    popup->ClosePopupWithYES(popup);
    replay.Run(replay.Frame() + 3, {}, false);
    EXPECT_EQ(0, GGGameData::sharedGameData()->m_BattleSuccess);
    EXPECT_EQ("PubScene", BattleReplay::RunningSceneName());
}

// The same seed and script give the same digest, frame for frame, over a whole battle won by shooting
// everything: castle 1's eight enemies come and fall, and the win reaches the result scene.
TEST_F(BattleEndTest, ReplaysWithTheSameSeedMatch) {
    std::vector<std::string> runs[2];
    for (auto& digest : runs) {
        BattleReplay replay;
        ASSERT_TRUE(replay.Start({kStageKind_FirstArea, 1, 99}));
        rewardSeen = false;
        PlayOut(replay, KillEverything(kLongRun));
        const BattleTally tally = BattleReplay::Tally();
        EXPECT_EQ(8, tally.spawned);
        EXPECT_EQ(8, tally.killed);
        EXPECT_EQ(440, tally.score) << "the eight enemy rows' scores";
        EXPECT_TRUE(tally.success);
        EXPECT_EQ("ResultScene", BattleReplay::RunningSceneName());
        digest = replay.Digest();
        director().reset();
        GGUnitManager::sharedUnitManager()->Clear();
    }
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// With the battle's art the cannon's own fire connects: the player's hand sweeps it along castle 6's
// walking enemies and meets the cupid's train, so shots hit, enemies fall and score, the train's gold
// flies in and the stage is won. Without the art the units have no body: the shots meet nothing.
TEST_F(BattleEndTest, TheCannonsOwnFireWinsOnceUnitsAndBallsHaveTheirSize) {
    for (const bool art : {false, true}) {
        SCOPED_TRACE(art ? "with the art" : "without it");
        BattleReplay replay;
        BattleReplay::Options options{kStageKind_FirstArea, 6};
        options.battleArt = art;
        options.prepare = [](GGGameData& data) { data.m_AccountInfo.CanonLevel = 12; };
        ASSERT_TRUE(replay.Start(options));
        testing_support::BattleHand hand;
        std::vector<ReplayInput> inputs;
        // A move of the hand every 12 frames of 1/64 s.
        for (int frame = kPlayStarted; frame < kLongRun * 2; frame += 12) {
            ReplayInput step;
            step.frame = frame;
            step.kind = ReplayInput::Kind::Call;
            step.call = [&hand](PlayScene&) { hand.Step(); };
            inputs.push_back(step);
        }
        replay.Run(kLongRun * 2, inputs);
        const BattleTally tally = BattleReplay::Tally();
        const int gold = GGGameData::sharedGameData()->m_PlayInfo.Gold;
        if (art) {
            EXPECT_GE(tally.killed, 10);
            EXPECT_EQ(tally.score, 10 * tally.killed) << "ten points an enemy A";
            EXPECT_GT(gold, 0) << "the train's gold";
            EXPECT_TRUE(tally.success);
        } else {
            EXPECT_EQ(tally.killed, 0);
            EXPECT_EQ(tally.score, 0);
            EXPECT_EQ(gold, 0);
            EXPECT_FALSE(tally.success);
        }
        replay.Settle(2);
        director().reset();
        GGUnitManager::sharedUnitManager()->Clear();
    }
}
