#include "battle/GGUnitXPina.h"

std::string GGUnitXPina::describe() const {
    return "GGUnitXPina";
}
