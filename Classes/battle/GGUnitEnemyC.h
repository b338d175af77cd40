#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy C; it plays as the unit base until its own cycle is built.
class GGUnitEnemyC : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyC)

    std::string describe() const override;
};
