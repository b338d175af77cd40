#include "battle/GGUnitXMinimi.h"

std::string GGUnitXMinimi::describe() const {
    return "GGUnitXMinimi";
}
