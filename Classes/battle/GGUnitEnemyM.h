#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy M; it plays as the unit base until its own cycle is built.
class GGUnitEnemyM : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyM)

    std::string describe() const override;
};
