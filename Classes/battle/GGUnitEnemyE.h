#pragma once

#include "battle/GGUnit.h"

// Enemy E drops from the sky; when the base gave it a throw height it throws on its way down and
// falls on without its weapon, then runs along the ground once it lands at y 150.
class GGUnitEnemyE : public GGUnit {
public:
    static constexpr float kGroundY = 150;

    ENG_CREATE_FUNC(GGUnitEnemyE)

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override;
};
