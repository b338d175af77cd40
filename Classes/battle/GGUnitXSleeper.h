#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Sleeper; it plays as the unit base until its own cycle is built.
class GGUnitXSleeper : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXSleeper)

    std::string describe() const override;
};
