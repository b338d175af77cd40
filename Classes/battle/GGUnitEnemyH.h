#pragma once

#include "battle/GGUnitEnemyDragon.h"

// Dragon H: as dragon G with three fires at once.
class GGUnitEnemyH : public GGUnitEnemyDragon {
public:
    ENG_CREATE_FUNC(GGUnitEnemyH)

    std::string describe() const override;

protected:
    void Breathe() override;
};
