#include "battle/GGUnitYou.h"

std::string GGUnitYou::describe() const {
    return "GGUnitYou";
}
