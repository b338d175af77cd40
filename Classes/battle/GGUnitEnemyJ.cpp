#include "battle/GGUnitEnemyJ.h"

#include "app/GGSoundManager.h"
#include "battle/DragonFlight.h"
#include "battle/EnemyLoopSound.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/PlayScene.h"

namespace {

constexpr int kSoundBreath = 14;
constexpr float kBurstInterval = 0.2f;
// Shots 0 to 3: four in a burst.
constexpr int kLastShot = 3;

void PlayBreathSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundBreath, false);
}

} // namespace

int GGUnitEnemyJ::s_nBurstShots = 0;
float GGUnitEnemyJ::s_fBurstTimer = 0;

void GGUnitEnemyJ::ResetBurst() {
    s_nBurstShots = 0;
    s_fBurstTimer = 0;
}

void GGUnitEnemyJ::Attack(int n) {
    if (PlayScene* battle = FindBattleScene()) {
        battle->AddEnemyDragonFire(this, n);
    }
}

void GGUnitEnemyJ::update(float dt) {
    if (!isVisible()) {
        return;
    }
    DragonFlight::Before(*this, m_nPhase, m_fHoverTime, dt);
    GGUnit::update(dt);
    DragonFlight::After(*this, m_nPhase, m_fTimer1, dt);
    if (m_nPhase == DragonFlight::kBurst &&
        DragonFlight::BurstStep(s_nBurstShots, s_fBurstTimer, dt, kBurstInterval, kLastShot,
                                [this] { Attack(1); })) {
        m_nPhase = DragonFlight::kHover;
    }
}

void GGUnitEnemyJ::ChangeAnim(_kAnimState state, bool loop) {
    // Its roar stops even when it is already down.
    StopEnemyLoopSound(this);
    DragonFlight::OnChangeAnim(*this, state, m_nPhase);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyJ::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_Attack_a:
        PlayBreathSound();
        m_nPhase = DragonFlight::kBurst;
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

std::string GGUnitEnemyJ::describe() const {
    return "GGUnitEnemyJ";
}
