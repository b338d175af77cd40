#include "battle/GGUnitEnemyL.h"

std::string GGUnitEnemyL::describe() const {
    return "GGUnitEnemyL";
}
