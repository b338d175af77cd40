#include "battle/GGUnitXNoton.h"

std::string GGUnitXNoton::describe() const {
    return "GGUnitXNoton";
}
