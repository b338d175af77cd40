/*
 * Names the unit for describe; the rest is the base's.
 */
#include "battle/GGUnitGoat.h"

std::string GGUnitGoat::describe() const {
    return "GGUnitGoat";
}
