#pragma once

#include "battle/GGUnit.h"

// Enemy C, a thrower that runs on at speed 100 once it winds up, whatever the stage gave it.
class GGUnitEnemyC : public GGUnit {
public:
    static constexpr float kRunSpeed = 100;

    ENG_CREATE_FUNC(GGUnitEnemyC)

    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override;
};
