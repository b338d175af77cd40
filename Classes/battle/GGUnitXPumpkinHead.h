#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man PumpkinHead; it plays as the unit base until its own cycle is built.
class GGUnitXPumpkinHead : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXPumpkinHead)

    std::string describe() const override;
};
