#pragma once

#include "battle/GGUnitXBase.h"
#include "battle/XmanSharedTimer.h"

// The X-Man Agrius (kind 70): pairs of arrows again and again for its attack time, one high and one
// low, across the field (the alliance side) or at the castle (the enemy side). Every Agrius on the
// field shares one shot timer.
class GGUnitXAgrius : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXAgrius)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Arrow `k` of a pair: 0 the high one, 1 the low one; nothing unless the battle is being played.
    void Attack(int k);

    std::string describe() const override;

private:
    static XmanSharedTimer s_ShotTimer;
    float m_fWait = 0;
    float m_fAttackTime = 0;
    float m_fAimHeight = 0;
};
