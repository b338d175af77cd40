#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Vizen; it plays as the unit base until its own cycle is built.
class GGUnitXVizen : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXVizen)

    std::string describe() const override;
};
