#include "battle/GGUnitEnemyI.h"

#include "app/GGSoundManager.h"
#include "battle/DragonFlight.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/PlayScene.h"

namespace {

constexpr int kSoundBreath = 14;
constexpr float kBurstInterval = 0.05f;
// Shots 0 to 12: thirteen in a burst.
constexpr int kLastShot = 12;

void PlayBreathSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundBreath, false);
}

} // namespace

int GGUnitEnemyI::s_nBurstShots = 0;
float GGUnitEnemyI::s_fBurstTimer = 0;

void GGUnitEnemyI::ResetBurst() {
    s_nBurstShots = 0;
    s_fBurstTimer = 0;
}

void GGUnitEnemyI::Attack(int n) {
    if (PlayScene* battle = FindBattleScene()) {
        battle->AddEnemyDragonFire(this, n);
    }
}

void GGUnitEnemyI::update(float dt) {
    if (!isVisible()) {
        return;
    }
    DragonFlight::Before(*this, m_nPhase, m_fHoverTime, dt);
    GGUnit::update(dt);
    DragonFlight::After(*this, m_nPhase, m_fTimer1, dt);
    if (m_nPhase == DragonFlight::kBurst &&
        DragonFlight::BurstStep(s_nBurstShots, s_fBurstTimer, dt, kBurstInterval, kLastShot,
                                [this] { Attack(1); })) {
        ChangeAnim(kAnimState_Fly, true);
    }
}

void GGUnitEnemyI::ChangeAnim(_kAnimState state, bool loop) {
    DragonFlight::OnChangeAnim(*this, state, m_nPhase);
    if (state == kAnimState_Attack_b && !IsDead()) {
        m_nPhase = DragonFlight::kBurst;
    }
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyI::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_Attack_a:
        PlayBreathSound();
        ChangeAnim(kAnimState_Attack_b, false);
        break;
    case kAnimState_Attack_b:
        ChangeAnim(kAnimState_Fly, true);
        m_nPhase = DragonFlight::kHover;
        break;
    default:
        break;
    }
    GGUnit::onFinishAnim(node);
}

std::string GGUnitEnemyI::describe() const {
    return "GGUnitEnemyI";
}
