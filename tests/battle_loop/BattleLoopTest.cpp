/*
 * Starts battles on fixture data and advances them by calling the layer's Update directly.
 * StartBattle has to succeed before Step or StepToPlay, which use the stored layer without a null
 * check.
 */
#include "BattleLoopTest.h"
#include "BattleScene.h"
#include "BattleFixtureData.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <iterator>

void BattleLoopTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    testing_support::LoadBattleFixtureData();
}

void BattleLoopTest::TearDown() {
    battle = nullptr;
    testing_support::ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* BattleLoopTest::StartBattle(int stageKind, int stageKey) {
    battle = testing_support::RunBattleScene(stageKind, stageKey);
    return battle;
}

void BattleLoopTest::Step(int n) {
    for (int i = 0; i < n; ++i) {
        battle->Update(kDt);
    }
}

bool BattleLoopTest::StepToPlay() {
    // The limit of 1000 steps, about 15.6 s of battle time, keeps a countdown that never ends from
    // hanging the test.
    for (int i = 0; i < 1000 && GGGameData::sharedGameData()->PlayState == kPlayState_Ready; ++i) {
        Step();
    }
    return GGGameData::sharedGameData()->PlayState == kPlayState_Play;
}
