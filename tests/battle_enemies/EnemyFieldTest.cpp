#include "EnemyFieldTest.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

void EnemyFieldTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    GGUnitEnemyI::ResetBurst();
    GGUnitEnemyJ::ResetBurst();
}

void EnemyFieldTest::TearDown() {
    director().reset();
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

void EnemyFieldTest::StartField() {
    testing_support::BattleReplay::Options options;
    options.stageKind = kStageKind_FirstArea;
    options.stageKey = kCastle;
    ASSERT_TRUE(replay.Start(options));
    replay.Run(kPlayStarted, {});
    ASSERT_NE(nullptr, Battle());
    ASSERT_EQ(kPlayState_Play, GGGameData::sharedGameData()->PlayState);
    ASSERT_NE(nullptr, Battle()->cannon);
    Battle()->cannon->SetImmortal(true);
}

GGUnit* EnemyFieldTest::Spawn(_kAnimChar kind, _kAnimState state, float x, bool mortal, int variant) {
    GGUnit* unit = GGUnitManager::sharedUnitManager()->AddEnemy(kind, state, true, variant, 0, false);
    if (unit) {
        if (x >= 0) {
            unit->setPositionX(x);
        }
        unit->SetImmortal(!mortal);
    }
    return unit;
}

void EnemyFieldTest::Frames(int n) {
    replay.Run(replay.Frame() + n, {});
}

int EnemyFieldTest::FiresTagged(int tag) {
    int count = 0;
    if (PlayScene* battle = Battle()) {
        for (const auto& fire : battle->enemyFires) {
            count += fire && fire->getTag() == tag ? 1 : 0;
        }
    }
    return count;
}

PlayScene* EnemyFieldTest::Battle() {
    return testing_support::BattleReplay::Layer();
}
