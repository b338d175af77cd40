#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy I; it plays as the unit base until its own cycle is built.
class GGUnitEnemyI : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyI)

    std::string describe() const override;
};
