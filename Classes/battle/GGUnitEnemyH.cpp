#include "battle/GGUnitEnemyH.h"

#include "app/GGSoundManager.h"
#include "battle/DragonFlight.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/PlayScene.h"

namespace {

constexpr int kSoundBreath = 14;

void PlayBreathSound() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundBreath, false);
}

} // namespace

void GGUnitEnemyH::Attack(int n) {
    if (PlayScene* battle = FindBattleScene()) {
        battle->AddEnemyDragonFire(this, n);
    }
}

void GGUnitEnemyH::update(float dt) {
    if (!isVisible()) {
        return;
    }
    DragonFlight::Before(*this, m_nPhase, m_fHoverTime, dt);
    GGUnit::update(dt);
    DragonFlight::After(*this, m_nPhase, m_fTimer1, dt);
}

void GGUnitEnemyH::ChangeAnim(_kAnimState state, bool loop) {
    DragonFlight::OnChangeAnim(*this, state, m_nPhase);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyH::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_Attack_a:
        for (int aim = 1; aim <= 3; ++aim) {
            Attack(aim);
        }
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

std::string GGUnitEnemyH::describe() const {
    return "GGUnitEnemyH";
}
