#include "battle/GGUnitXSecondborn.h"

std::string GGUnitXSecondborn::describe() const {
    return "GGUnitXSecondborn";
}
