#pragma once

#include "battle/GGUnit.h"

// The battle unit of the skill hero Kang; it plays as the unit base until its own cycle is built.
class GGUnitKang : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitKang)

    std::string describe() const override;
};
