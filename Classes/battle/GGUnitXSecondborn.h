#pragma once

#include "battle/GGUnitXAura.h"

// The aura X-Man of kind 61: it slows the enemies in its aura (ally) or hastens them (enemy).
class GGUnitXSecondborn : public GGUnitXAura {
public:
    ENG_CREATE_FUNC(GGUnitXSecondborn)

    bool init() override;

    std::string describe() const override;

protected:
    const Style& GetStyle() const override;
    void UpdateAttack(float dt) override;
};
