#include "battle/GGUnitXVictor.h"

std::string GGUnitXVictor::describe() const {
    return "GGUnitXVictor";
}
