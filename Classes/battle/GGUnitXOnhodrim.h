#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Onhodrim; it plays as the unit base until its own cycle is built.
class GGUnitXOnhodrim : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXOnhodrim)

    std::string describe() const override;
};
