#include "battle/GGUnitXPumpkinHead.h"

std::string GGUnitXPumpkinHead::describe() const {
    return "GGUnitXPumpkinHead";
}
