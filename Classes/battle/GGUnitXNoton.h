#pragma once

#include "battle/GGUnitXBase.h"

// The cannon tuner X-Man (kind 71): for its attack time the cannon fires faster (ally) or slower
// (enemy) by the skill's percent; the delay goes back to the cannon's base value afterwards and
// whenever the X-Man leaves.
class GGUnitXNoton : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXNoton)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Starts the attack animation (only while playing).
    void Attack();

    float GetAttackTime() const { return m_fAttackTime; }

    std::string describe() const override;

private:
    void TuneCannon();
    static void RestoreFireDelay();

    float m_fWait = 0;
    float m_fAttackTime = 0;
};
