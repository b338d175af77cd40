#pragma once

#include "battle/GGUnitXBase.h"

// The wall X-Man (kind 53). The ally settles in front of the castle, knocks back the enemies there once
// and then holds every enemy that touches it; it shields the castle with a defence rectangle. The enemy
// wall walks right to its post and stands there. It has no attack of its own.
class GGUnitXMinimi : public GGUnitXBase {
public:
    // The tag every enemy touching the wall receives; the unit base stops such an enemy for the frame.
    static constexpr int kTagWall = 217;
    // Where each side's wall stops walking.
    static constexpr float kAlliancePostX = 661;
    static constexpr float kEnemyPostX = 393;

    ENG_CREATE_FUNC(GGUnitXMinimi)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override;

private:
    void DropDefenceRect();
};
