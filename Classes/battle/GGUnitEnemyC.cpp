#include "battle/GGUnitEnemyC.h"

std::string GGUnitEnemyC::describe() const {
    return "GGUnitEnemyC";
}
