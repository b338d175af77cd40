#pragma once

#include "battle/GGUnitXSweeper.h"

// The X-Man Vizen (kind 68): a giant pendulum that hangs from above the field and sweeps across it.
class GGUnitXVizen : public GGUnitXSweeper {
public:
    ENG_CREATE_FUNC(GGUnitXVizen)
    GGUnitXVizen() : GGUnitXSweeper(52, 53) {}

    void onFinishAnim(eng::Node* node) override;
    // The pendulum; nothing unless the battle is being played.
    void Attack();
    // Seconds of a swing: DamageDuration on the enemy side, a second less (never below 0) on the
    // alliance side.
    float SwingTime() const;

    std::string describe() const override;
};
