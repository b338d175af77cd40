#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy L; it plays as the unit base until its own cycle is built.
class GGUnitEnemyL : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyL)

    std::string describe() const override;
};
