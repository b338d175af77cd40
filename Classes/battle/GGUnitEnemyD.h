#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy D; it plays as the unit base until its own cycle is built.
class GGUnitEnemyD : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyD)

    std::string describe() const override;
};
