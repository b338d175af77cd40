#include "battle/GGUnitXBase.h"

std::string GGUnitXBase::describe() const {
    return "GGUnitXBase";
}
