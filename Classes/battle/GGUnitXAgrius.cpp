#include "battle/GGUnitXAgrius.h"

std::string GGUnitXAgrius::describe() const {
    return "GGUnitXAgrius";
}
