#include "battle/GGUnitKang.h"

std::string GGUnitKang::describe() const {
    return "GGUnitKang";
}
