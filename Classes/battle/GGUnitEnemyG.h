#pragma once

#include "battle/GGUnitEnemyDragon.h"

// Dragon G: flies in, hovers and breathes four fires at once every 2.1 s, then flies away.
class GGUnitEnemyG : public GGUnitEnemyDragon {
public:
    ENG_CREATE_FUNC(GGUnitEnemyG)

    std::string describe() const override;

protected:
    void Breathe() override;
};
