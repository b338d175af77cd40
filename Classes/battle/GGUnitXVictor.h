#pragma once

#include "battle/GGUnitXSweeper.h"

// The X-Man Victor (kind 67): a blade that bounces across the field twice, shaking the screen at each
// rebound.
class GGUnitXVictor : public GGUnitXSweeper {
public:
    ENG_CREATE_FUNC(GGUnitXVictor)
    GGUnitXVictor() : GGUnitXSweeper(48, 49) {}

    void onFinishAnim(eng::Node* node) override;
    // A rebound of the blade: a hit flash where it is, a battle sound and a short quake.
    virtual void onRebound(eng::Node* blade);
    // The blade; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;
};
