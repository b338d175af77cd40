/*
 * Starts the battle on the stage with key 4 for the X-Man tests, with or without its enemies, and
 * places sturdy enemies in it.
 */
#include "XFieldTest.h"

PlayScene* XFieldTest::Start() {
    testing_support::BattleReplay::Options options;
    options.stageKey = 4;
    layer = StartToPlay(options);
    return layer;
}

PlayScene* XFieldTest::StartQuiet() {
    if (!Start()) {
        return nullptr;
    }
    layer->spawnTimer = -1e9f;
    GGUnitManager::sharedUnitManager()->ClearAllEnemy();
    return layer;
}

GGUnit* XFieldTest::PlaceEnemy(eng::Vec2 at) {
    GGUnit* unit =
        GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, false);
    // ASSERT needs a void function, so a failure is noted and null returned.
    EXPECT_NE(nullptr, unit);
    if (unit) {
        unit->SetLifeWithHPBar(100000, 100000);
        unit->setContentSize(eng::Size(40, 40));
        unit->setPosition(at);
    }
    return unit;
}
