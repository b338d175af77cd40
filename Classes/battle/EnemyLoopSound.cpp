/*
 * Stops a unit's looping sound and zeroes its id, so a repeated call does nothing.
 */
#include "battle/EnemyLoopSound.h"

#include "app/GGSoundManager.h"
#include "battle/GGUnit.h"

void StopEnemyLoopSound(GGUnit* unit) {
    if (unit->GetLoopSoundID()) {
        GGSoundManager::sharedSoundManager()->StopEff(unit->GetLoopSoundID());
        unit->SetLoopSoundID(0);
    }
}
