#pragma once

#include "battle/GGUnit.h"

// Enemy D, the heavy plain thrower.
class GGUnitEnemyD : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyD)

    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override;
};
