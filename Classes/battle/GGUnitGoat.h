#pragma once

#include "battle/GGUnit.h"

// The battle unit of the goat; it plays as the unit base until its own cycle is built.
class GGUnitGoat : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitGoat)

    std::string describe() const override;
};
