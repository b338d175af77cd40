#include "BattleLoopTest.h"
#include "BattleFixtureData.h"

#include "base/Random.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"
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
    const bool later = director().getRunningScene() != nullptr;
    if (later) {
        // The last battle's teardown clears the shared managers, so it goes before the next is built, as
        // the transition scene sees to in the game.
        director().replaceScene(eng::Scene::create());
        frames(1);
    }
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = stageKind;
    data->StageKey = stageKey;
    eng::Random::seed(1234);
    eng::Scene* scene = PlayScene::scene();
    if (later) {
        director().replaceScene(scene);
        frames(1);
    } else {
        director().runWithScene(scene);
    }
    battle = dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay));
    return battle;
}

void BattleLoopTest::Step(int n) {
    for (int i = 0; i < n; ++i) {
        battle->Update(kDt);
    }
}

bool BattleLoopTest::StepToPlay() {
    for (int i = 0; i < 1000 && GGGameData::sharedGameData()->PlayState == kPlayState_Ready; ++i) {
        Step();
    }
    return GGGameData::sharedGameData()->PlayState == kPlayState_Play;
}
