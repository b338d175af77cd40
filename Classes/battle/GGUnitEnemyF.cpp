#include "battle/GGUnitEnemyF.h"

std::string GGUnitEnemyF::describe() const {
    return "GGUnitEnemyF";
}
