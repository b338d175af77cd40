#include "battle/GGUnitXSlagter.h"

std::string GGUnitXSlagter::describe() const {
    return "GGUnitXSlagter";
}
