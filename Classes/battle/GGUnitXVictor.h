#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Victor; it plays as the unit base until its own cycle is built.
class GGUnitXVictor : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXVictor)

    std::string describe() const override;
};
