/*
 * Finds the battle scene and moves a thrower from wind-up to release to the next state, one step
 * per finished animation.
 */
#include "battle/EnemyThrowCycle.h"

#include "battle/EffBattleLayer.h"
#include "battle/GGUnit.h"
#include "battle/PlayScene.h"
#include "battle/UnitBattleLayer.h"

PlayScene* FindBattleScene() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

void ThrowEnemyWeapon(GGUnit* unit) {
    if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
        layer->EnemyFire(unit);
    }
}

bool FinishThrowStep(GGUnit* unit, _kAnimState windUp, _kAnimState release, _kAnimState after) {
    const _kAnimState state = unit->GetAnimState();
    if (state == windUp) {
        // The release animation is requested before the weapon leaves, so EnemyFire runs after
        // that change.
        unit->ChangeAnim(release, false);
        ThrowEnemyWeapon(unit);
        return true;
    }
    if (state == release) {
        unit->ChangeAnim(after, false);
        return true;
    }
    return false;
}
