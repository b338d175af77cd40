/*
 * Times a lasting spell and leaves its effect to CastSpell and EndSpell. Control passes from
 * update, which runs down the wait, to onFinishAnim, which casts, and back to update, which ends
 * the spell. These methods only read m_nPhase, so a derived class that changes the phase decides
 * which countdown runs.
 */
#include "battle/GGUnitXSpell.h"

#include "data/ListSkillData.h"

void GGUnitXSpell::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(HeightOffset());
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
}

void GGUnitXSpell::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAttack_a:
        // Refilled at each cast, because the last countdown left it at 0.
        m_fAttackTime = Skill().DamageDuration;
        ChangeAnim(kAnimState_XmanAttack_b, true);
        CastSpell();
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        break;
    }
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXSpell::Attack() {
    if (IsPlaying()) {
        ChangeAnim(kAnimState_XmanAttack_a, false);
    }
}

void GGUnitXSpell::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (m_nPhase == kPhaseWait) {
        if (WaitCountingDown(dt, &m_fWait)) {
            Attack();
        }
    } else if (m_nPhase == kPhaseAttack) {
        m_fAttackTime -= dt;
        if (m_fAttackTime < 0) {
            m_fAttackTime = 0;
            ChangeAnim(kAnimState_XmanIdle, false);
            EndSpell();
        }
    }
    GGUnitXBase::update(dt);
}
