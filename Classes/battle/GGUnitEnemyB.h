#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy B; it plays as the unit base until its own cycle is built.
class GGUnitEnemyB : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyB)

    std::string describe() const override;
};
