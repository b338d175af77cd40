/*
 * Times the pause before each sweep and ties the sounds to the animation states and to the end of
 * the weapon's effect. The attack and leaving sounds are the numbers given to the constructor.
 */
#include "battle/GGUnitXSweeper.h"

#include "data/ListSkillData.h"

void GGUnitXSweeper::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    // The wait counts down, so it has to start at the full delay instead of the header's 0.
    m_fWait = Skill().DamageDelay;
}

void GGUnitXSweeper::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 62;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(m_nAttackSound);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, m_nDieSound);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXSweeper::onFinishEffAnim(eng::Node* node) {
    StopXmanLoopSound();
    GGUnitXBase::onFinishEffAnim(node);
}

void GGUnitXSweeper::update(float dt) {
    if (!isVisible()) {
        return;
    }
    IdleWait(dt, &m_fWait, Count::kDown);
    GGUnitXBase::update(dt);
}
