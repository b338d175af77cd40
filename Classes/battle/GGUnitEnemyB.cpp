#include "battle/GGUnitEnemyB.h"

std::string GGUnitEnemyB::describe() const {
    return "GGUnitEnemyB";
}
