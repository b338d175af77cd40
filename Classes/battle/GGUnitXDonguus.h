#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Donguus; it plays as the unit base until its own cycle is built.
class GGUnitXDonguus : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXDonguus)

    std::string describe() const override;
};
