#include "battle/GGUnitXNoton.h"

#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kHeightOffset = 65;

} // namespace

bool GGUnitXNoton::init() {
    return GGUnitXBase::init();
}

void GGUnitXNoton::destroy() {
    RestoreFireDelay();
    GGUnitXBase::destroy();
}

void GGUnitXNoton::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kHeightOffset);
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
}

// Back to the base value, not to the value before the change.
void GGUnitXNoton::RestoreFireDelay() {
    CannonInfo& cannon = GGGameData::sharedGameData()->m_CannonInfo;
    cannon.FireDelay = cannon.BaseFireDelay;
}

void GGUnitXNoton::TuneCannon() {
    CannonInfo& cannon = GGGameData::sharedGameData()->m_CannonInfo;
    const float share = cannon.FireDelay * Skill().PercentDamage / 100;
    cannon.FireDelay += m_bAlliance ? -share : share;
}

void GGUnitXNoton::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(62);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(63);
        break;
    case kAnimState_XmanAttack_b:
        StartXmanLoopSound(64);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 65);
        RestoreFireDelay();
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXNoton::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAttack_a:
        m_fAttackTime = Skill().DamageDuration;
        ChangeAnim(kAnimState_XmanAttack_b, true);
        TuneCannon();
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        break;
    }
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXNoton::Attack() {
    if (IsPlaying()) {
        ChangeAnim(kAnimState_XmanAttack_a, false);
    }
}

void GGUnitXNoton::update(float dt) {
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
            RestoreFireDelay();
        }
    }
    GGUnitXBase::update(dt);
}

std::string GGUnitXNoton::describe() const {
    return "GGUnitXNoton";
}
