#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Ghost; it plays as the unit base until its own cycle is built.
class GGUnitXGhost : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXGhost)

    std::string describe() const override;
};
