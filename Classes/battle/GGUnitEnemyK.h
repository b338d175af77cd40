#pragma once

#include "battle/GGUnit.h"

// Enemy K, the revenant: it crawls out of a coffin or a dead enemy and runs for the wall. Nothing at
// all happens to it while it is hidden.
class GGUnitEnemyK : public GGUnit {
public:
    static constexpr float kHeightOffset = 45;
    // The crawl out of "_appear2": six steps of 6 points, 0.15 s apart.
    static constexpr int kAppearSteps = 6;
    static constexpr float kAppearStep = 6;
    static constexpr float kAppearStepSeconds = 0.15f;

    ENG_CREATE_FUNC(GGUnitEnemyK)
    GGUnitEnemyK();

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // One step of the crawl: 6 points to the right.
    void AddAppearPosition();

    std::string describe() const override;
};
