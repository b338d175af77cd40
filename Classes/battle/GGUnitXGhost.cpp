#include "battle/GGUnitXGhost.h"

#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "battle/XmanField.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kHeightOffset = 85;

void ConfuseCannon(bool on) {
    if (PlayScene* battle = XmanField::Battle()) {
        battle->SetConfuseKim(on);
    }
}

} // namespace

bool GGUnitXGhost::init() {
    return GGUnitXBase::init();
}

void GGUnitXGhost::destroy() {
    GGUnitXBase::destroy();
}

void GGUnitXGhost::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kHeightOffset);
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
}

void GGUnitXGhost::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanAppear:
        PlayXmanSound(21);
        break;
    case kAnimState_XmanIdle:
        StartXmanLoopSound(22);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        PlayXmanSound(23);
        break;
    case kAnimState_XmanAttack_b:
        StartXmanLoopSound(24);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 26);
        if (state == kAnimState_XmanDisappear) {
            PlayXmanSound(25);
        }
        if (!m_bAlliance) {
            ConfuseCannon(false);
        }
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXGhost::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAttack_a:
        m_fAttackTime = Skill().DamageDuration;
        ChangeAnim(kAnimState_XmanAttack_b, true);
        Confuse();
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        break;
    }
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXGhost::Confuse() {
    if (m_bAlliance) {
        GGUnitManager::sharedUnitManager()->ConfuseEnemy(Skill().DamageDuration);
    } else {
        ConfuseCannon(true);
    }
}

void GGUnitXGhost::Attack() {
    if (!IsPlaying()) {
        return;
    }
    StopXmanLoopSound();
    ChangeAnim(kAnimState_XmanAttack_a, false);
}

void GGUnitXGhost::update(float dt) {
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
            StopXmanLoopSound();
            m_fAttackTime = 0;
            ChangeAnim(kAnimState_XmanIdle, false);
            if (!m_bAlliance) {
                ConfuseCannon(false);
            }
        }
    }
    GGUnitXBase::update(dt);
}

std::string GGUnitXGhost::describe() const {
    return "GGUnitXGhost";
}
