#include "BattleSetupTest.h"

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
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadContentTables();
    // The app makes the tutorial manager at start; the battle's tutorial checks rely on it.
    TutorialManager::GlobalInit();
    AccountInfo& account = data->m_AccountInfo;
    account.CanonLevel = 1;
    account.StorageLevel = 1;
    account.RewardPoint = 0;
    account.KangSkill = account.YouSkill = account.LeeSkill = 0;
    std::fill(std::begin(account.ItemSlotIndex), std::end(account.ItemSlotIndex), 0);
    std::fill(std::begin(account.XmanSlotIndex), std::end(account.XmanSlotIndex), 0);
}

void BattleSetupTest::TearDown() {
    director().reset();
    TutorialManager::PurgeInstance();
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->StageKey = 0;
    data->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

PlayScene* BattleSetupTest::StartBattle(int stageKind, int stageKey) {
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = stageKind;
    data->StageKey = stageKey;
    eng::Random::seed(1234);
    eng::Scene* scene = PlayScene::scene();
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
    return dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay));
}
