#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Secondborn; it plays as the unit base until its own cycle is built.
class GGUnitXSecondborn : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXSecondborn)

    std::string describe() const override;
};
