#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy H; it plays as the unit base until its own cycle is built.
class GGUnitEnemyH : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyH)

    std::string describe() const override;
};
