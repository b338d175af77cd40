#include "battle/GGUnitXOnhodrim.h"

std::string GGUnitXOnhodrim::describe() const {
    return "GGUnitXOnhodrim";
}
