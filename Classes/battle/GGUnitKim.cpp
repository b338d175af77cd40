#include "battle/GGUnitKim.h"

std::string GGUnitKim::describe() const {
    return "GGUnitKim";
}
