#include "battle/GGUnitXDoorumy.h"

std::string GGUnitXDoorumy::describe() const {
    return "GGUnitXDoorumy";
}
