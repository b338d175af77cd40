#pragma once

#include "battle/GGUnitXBase.h"

// The base of the X-Men whose attack is one weapon crossing the whole field (Victor's bouncing blade,
// Vizen's pendulum): the idle wait counts down from DamageDelay, "_attack_a" stops the looping sound
// and plays the attack sound, and the looping sound stops when the weapon's flight ends.
class GGUnitXSweeper : public GGUnitXBase {
public:
    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishEffAnim(eng::Node* node) override;

protected:
    GGUnitXSweeper(int attackSound, int dieSound) : m_nAttackSound(attackSound), m_nDieSound(dieSound) {}

private:
    const int m_nAttackSound;
    const int m_nDieSound;
    float m_fWait = 0;
};
