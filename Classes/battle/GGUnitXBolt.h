#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Bolt; it plays as the unit base until its own cycle is built.
class GGUnitXBolt : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXBolt)

    std::string describe() const override;
};
