#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Slagter; it plays as the unit base until its own cycle is built.
class GGUnitXSlagter : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXSlagter)

    std::string describe() const override;
};
