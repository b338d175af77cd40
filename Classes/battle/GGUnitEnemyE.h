#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy E; it plays as the unit base until its own cycle is built.
class GGUnitEnemyE : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyE)

    std::string describe() const override;
};
