#include "battle/GGUnitEnemyA.h"

std::string GGUnitEnemyA::describe() const {
    return "GGUnitEnemyA";
}
