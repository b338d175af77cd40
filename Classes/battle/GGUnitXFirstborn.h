#pragma once

#include "battle/GGUnitXAura.h"

// The aura X-Man of kind 60: it hurts the enemies in its aura over time (ally) or heals them (enemy).
class GGUnitXFirstborn : public GGUnitXAura {
public:
    ENG_CREATE_FUNC(GGUnitXFirstborn)

    bool init() override;

    std::string describe() const override;

protected:
    const Style& GetStyle() const override;
    void UpdateAttack(float dt) override;
};
