/*
 * Fires aims 1 to 3 within a single breath.
 */
#include "battle/GGUnitEnemyH.h"

void GGUnitEnemyH::Breathe() {
    for (int aim = 1; aim <= 3; ++aim) {
        Attack(aim);
    }
}

std::string GGUnitEnemyH::describe() const {
    return "GGUnitEnemyH";
}
