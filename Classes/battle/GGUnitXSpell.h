#pragma once

#include "battle/GGUnitXBase.h"

// What the two X-Men whose attack is a spell lasting the attack time share (kinds 59 and 71): the wait
// counts down, the end of "_attack_a" casts the spell and loops "_attack_b", and when the attack time is
// over the unit goes back to "_idle" and the spell ends.
class GGUnitXSpell : public GGUnitXBase {
public:
    void update(float dt) override;
    // Height offset, wait (DamageDelay) and attack time (DamageDuration) from the skill row.
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void onFinishAnim(eng::Node* node) override;

    // Starts the attack animation (only while playing).
    void Attack();

protected:
    virtual float HeightOffset() const = 0;
    virtual void CastSpell() = 0;
    // Also when the X-Man leaves; the classes call it from their "_disappear" and "_die".
    virtual void EndSpell() = 0;

private:
    float m_fWait = 0;
    float m_fAttackTime = 0;
};
