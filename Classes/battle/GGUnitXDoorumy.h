#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Doorumy; it plays as the unit base until its own cycle is built.
class GGUnitXDoorumy : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXDoorumy)

    std::string describe() const override;
};
