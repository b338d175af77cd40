#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy J; it plays as the unit base until its own cycle is built.
class GGUnitEnemyJ : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyJ)

    std::string describe() const override;
};
