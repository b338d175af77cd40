#include "battle/GGUnitXFirebug.h"

std::string GGUnitXFirebug::describe() const {
    return "GGUnitXFirebug";
}
