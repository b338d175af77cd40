#include "battle/GGUnitEnemyG.h"

std::string GGUnitEnemyG::describe() const {
    return "GGUnitEnemyG";
}
