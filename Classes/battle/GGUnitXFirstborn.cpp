#include "battle/GGUnitXFirstborn.h"

std::string GGUnitXFirstborn::describe() const {
    return "GGUnitXFirstborn";
}
