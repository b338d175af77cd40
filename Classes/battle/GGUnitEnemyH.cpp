#include "battle/GGUnitEnemyH.h"

std::string GGUnitEnemyH::describe() const {
    return "GGUnitEnemyH";
}
