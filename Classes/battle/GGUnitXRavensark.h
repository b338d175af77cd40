#pragma once

#include "battle/GGUnitXBase.h"

// The X-Man Ravensark (kind 66): three blades at a time, again and again for its attack time, across the
// field (the alliance side, which also shields the castle with its body) or at the cannon (the enemy
// side).
class GGUnitXRavensark : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXRavensark)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Three blades; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 0;
    float m_fShotTimer = 0;
    float m_fAttackTime = 0;
};
