#include "battle/GGUnitEnemyM.h"

std::string GGUnitEnemyM::describe() const {
    return "GGUnitEnemyM";
}
