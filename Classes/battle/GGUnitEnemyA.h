#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy A; it plays as the unit base until its own cycle is built.
class GGUnitEnemyA : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyA)

    std::string describe() const override;
};
