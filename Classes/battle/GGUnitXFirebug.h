#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Firebug; it plays as the unit base until its own cycle is built.
class GGUnitXFirebug : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXFirebug)

    std::string describe() const override;
};
