#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Firstborn; it plays as the unit base until its own cycle is built.
class GGUnitXFirstborn : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXFirstborn)

    std::string describe() const override;
};
