/*
 * Brings a replayed castle battle to the state where play is running, then lets enemy tests place
 * units in it and count the fires in flight. StartField has to come before Spawn, which relies on
 * a running battle.
 */
#include "EnemyFieldTest.h"

#include "battle/GGUnit.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

void EnemyFieldTest::SetUp() {
    BattleFieldTest::SetUp();
    // The counters are static, so a burst cut short in one test would otherwise shorten the first
    // burst of the next.
    GGUnitEnemyI::ResetBurst();
    GGUnitEnemyJ::ResetBurst();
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
        // Zero is a real position, the left edge where StationaryF starts; only a negative x keeps
        // the spawn point.
        if (x >= 0) {
            unit->setPositionX(x);
        }
        unit->SetImmortal(!mortal);
    }
    return unit;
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
