#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy G; it plays as the unit base until its own cycle is built.
class GGUnitEnemyG : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyG)

    std::string describe() const override;
};
