#include "battle/GGUnitLee.h"

std::string GGUnitLee::describe() const {
    return "GGUnitLee";
}
