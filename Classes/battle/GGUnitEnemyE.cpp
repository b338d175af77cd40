#include "battle/GGUnitEnemyE.h"

std::string GGUnitEnemyE::describe() const {
    return "GGUnitEnemyE";
}
