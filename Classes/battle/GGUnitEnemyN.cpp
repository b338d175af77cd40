#include "battle/GGUnitEnemyN.h"

std::string GGUnitEnemyN::describe() const {
    return "GGUnitEnemyN";
}
