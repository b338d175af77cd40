#include "battle/GGUnitEnemyJ.h"

std::string GGUnitEnemyJ::describe() const {
    return "GGUnitEnemyJ";
}
