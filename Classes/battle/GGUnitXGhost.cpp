#include "battle/GGUnitXGhost.h"

std::string GGUnitXGhost::describe() const {
    return "GGUnitXGhost";
}
