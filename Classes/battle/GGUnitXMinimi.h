#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Minimi; it plays as the unit base until its own cycle is built.
class GGUnitXMinimi : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXMinimi)

    std::string describe() const override;
};
