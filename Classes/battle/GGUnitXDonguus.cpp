#include "battle/GGUnitXDonguus.h"

std::string GGUnitXDonguus::describe() const {
    return "GGUnitXDonguus";
}
