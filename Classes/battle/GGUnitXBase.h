#pragma once

#include "battle/GGUnit.h"

// The base of the twenty X-Man units; it plays as the unit base until the X-Man cycle is built.
class GGUnitXBase : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitXBase)

    std::string describe() const override;
};
