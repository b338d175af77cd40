#pragma once

#include "app/ResourceEnums.h"

class GGUnit;
class PlayScene;

// The battle layer as a PlayScene, or null when the running scene has none.
PlayScene* FindBattleScene();

// The weapon leaves the unit's hand: the battle layer's EnemyFire; nothing without a layer.
void ThrowEnemyWeapon(GGUnit* unit);

// A thrower's step at the end of a one-shot animation: the end of `windUp` changes to `release` and
// the weapon leaves; the end of `release` changes to `after`. False for any other state.
bool FinishThrowStep(GGUnit* unit, _kAnimState windUp, _kAnimState release, _kAnimState after);
