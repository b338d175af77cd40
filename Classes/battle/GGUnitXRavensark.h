#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Ravensark; it plays as the unit base until its own cycle is built.
class GGUnitXRavensark : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXRavensark)

    std::string describe() const override;
};
