#include "battle/GGUnitXSleeper.h"

std::string GGUnitXSleeper::describe() const {
    return "GGUnitXSleeper";
}
