#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Agrius; it plays as the unit base until its own cycle is built.
class GGUnitXAgrius : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXAgrius)

    std::string describe() const override;
};
