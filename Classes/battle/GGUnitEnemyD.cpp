#include "battle/GGUnitEnemyD.h"

std::string GGUnitEnemyD::describe() const {
    return "GGUnitEnemyD";
}
