#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Noton; it plays as the unit base until its own cycle is built.
class GGUnitXNoton : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXNoton)

    std::string describe() const override;
};
