/*
 * Prepares and clears the global state that the battle tests share: the file paths, the fixture
 * tables, the tutorial manager and the director. StartBattle may be called repeatedly within one
 * test.
 */
#include "BattleSetupTest.h"
#include "BattleFixtureData.h"

#include "base/Random.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <iterator>

void BattleSetupTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    testing_support::LoadBattleFixtureData();
    // The app makes the tutorial manager at start; the battle's tutorial checks rely on it.
    TutorialManager::GlobalInit();
}

// The director is reset first, so the running scene is dropped before the tutorial manager and the
// battle data are cleared.
void BattleSetupTest::TearDown() {
    director().reset();
    TutorialManager::PurgeInstance();
    testing_support::ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* BattleSetupTest::StartBattle(int stageKind, int stageKey) {
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = stageKind;
    data->StageKey = stageKey;
    // Seeded before the scene is built, so draws made during set-up repeat in each call.
    eng::Random::seed(1234);
    eng::Scene* scene = PlayScene::scene();
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
    return dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay));
}
