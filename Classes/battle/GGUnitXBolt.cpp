#include "battle/GGUnitXBolt.h"

std::string GGUnitXBolt::describe() const {
    return "GGUnitXBolt";
}
