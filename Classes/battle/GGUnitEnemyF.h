#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy F; it plays as the unit base until its own cycle is built.
class GGUnitEnemyF : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyF)

    std::string describe() const override;
};
