#pragma once

#include "battle/GGUnit.h"

// The battle unit of the skill hero You; it plays as the unit base until its own cycle is built.
class GGUnitYou : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitYou)

    std::string describe() const override;
};
