#pragma once

#include "battle/GGUnit.h"

// The battle unit of the cannon hero; it plays as the unit base until its own cycle is built.
class GGUnitKim : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitKim)

    std::string describe() const override;
};
