#pragma once

#include "battle/GGUnit.h"

// Enemy B, the plain thrower: it throws once at its throw line and walks on to the wall.
class GGUnitEnemyB : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyB)

    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override;
};
