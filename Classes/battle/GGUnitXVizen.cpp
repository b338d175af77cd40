#include "battle/GGUnitXVizen.h"

std::string GGUnitXVizen::describe() const {
    return "GGUnitXVizen";
}
