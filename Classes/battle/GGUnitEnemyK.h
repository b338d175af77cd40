#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy K; it plays as the unit base until its own cycle is built.
class GGUnitEnemyK : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyK)

    std::string describe() const override;
};
