#include "battle/GGUnitEnemyK.h"

std::string GGUnitEnemyK::describe() const {
    return "GGUnitEnemyK";
}
