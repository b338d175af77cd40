/*
 * Fires aims 1 to 4 within a single breath.
 */
#include "battle/GGUnitEnemyG.h"

void GGUnitEnemyG::Breathe() {
    for (int aim = 1; aim <= 4; ++aim) {
        Attack(aim);
    }
}

std::string GGUnitEnemyG::describe() const {
    return "GGUnitEnemyG";
}
