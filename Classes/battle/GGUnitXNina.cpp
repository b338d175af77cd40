#include "battle/GGUnitXNina.h"

std::string GGUnitXNina::describe() const {
    return "GGUnitXNina";
}
