#pragma once

#include "battle/GGUnitXBase.h"

// The battle unit of the X-Man Thirdborn; it plays as the unit base until its own cycle is built.
class GGUnitXThirdborn : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXThirdborn)

    std::string describe() const override;
};
