#include "battle/GGUnitEnemyI.h"

std::string GGUnitEnemyI::describe() const {
    return "GGUnitEnemyI";
}
