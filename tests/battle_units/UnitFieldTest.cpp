/*
 * Builds a battle field from the fixture files, places enemies of fixed size, position and hit
 * points on it, and advances manager and engine in equal frames, with the shared singletons reset
 * before and after a test.
 */
#include "UnitFieldTest.h"

#include "base/Random.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

void UnitFieldTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    GGGameData* data = GGGameData::sharedGameData();
    // The search root has to be set by now, since the enemy table is read from the fixture files.
    ASSERT_GT(data->LoadEnemyData(), 0);
    data->PlayInfoClear();
    data->StageKind = kStageKind_FirstArea;
    data->PlayState = kPlayState_Play;
    data->m_ClimbHeight = 70;
    eng::Scene* scene = eng::Scene::create();
    FakeBattleLayer* battle = FakeBattleLayer::create();
    battle->setTag(1006);
    scene->addChild(battle);
    director().runWithScene(scene);
    layer = battle;
    eng::Random::seed(1234);
    units().Clear();
}

void UnitFieldTest::TearDown() {
    units().Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

GGUnit* UnitFieldTest::Place(_kAnimChar kind, eng::Vec2 at, float hp, _kAnimState state) {
    GGUnit* unit = units().AddEnemy(kind, state, true, 0, 0, false);
    EXPECT_NE(nullptr, unit);
    if (!unit) {
        return nullptr;
    }
    // Replaces what the spawn chose, so a test's numbers do not depend on table or slot.
    unit->SetLifeWithHPBar(hp, hp);
    unit->setContentSize(eng::Size(40, 40));
    unit->setPosition(at);
    return unit;
}

void UnitFieldTest::Step(int n) {
    for (int i = 0; i < n; ++i) {
        // 1/64 is exact in binary, so 64 steps add up to exactly one second.
        units().update(1.0f / 64);
        frames(1);
    }
}
