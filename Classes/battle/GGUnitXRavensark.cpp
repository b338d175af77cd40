#include "battle/GGUnitXRavensark.h"

std::string GGUnitXRavensark::describe() const {
    return "GGUnitXRavensark";
}
