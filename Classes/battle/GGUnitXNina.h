#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Nina; it plays as the unit base until its own cycle is built.
class GGUnitXNina : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXNina)

    std::string describe() const override;
};
