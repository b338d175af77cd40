#include "battle/GGUnitXThirdborn.h"

std::string GGUnitXThirdborn::describe() const {
    return "GGUnitXThirdborn";
}
