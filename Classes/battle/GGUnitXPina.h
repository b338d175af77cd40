#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Pina; it plays as the unit base until its own cycle is built.
class GGUnitXPina : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXPina)

    std::string describe() const override;
};
