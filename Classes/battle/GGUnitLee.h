#pragma once

#include "battle/GGUnit.h"

// The battle unit of the skill hero Lee; it plays as the unit base until its own cycle is built.
class GGUnitLee : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitLee)

    std::string describe() const override;
};
