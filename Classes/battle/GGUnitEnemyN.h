#pragma once

#include "battle/GGUnit.h"

// The battle unit of enemy N; it plays as the unit base until its own cycle is built.
class GGUnitEnemyN : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyN)

    std::string describe() const override;
};
