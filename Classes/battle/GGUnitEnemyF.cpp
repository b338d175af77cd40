/*
 * Walks a thrower to a random stand line, then repeats a cycle of throwing and idling. update
 * starts each throw, onFinishAnim leads back to idle, and ChangeAnim stamps m_fLastAttack there so
 * that the next wait can be measured.
 */
#include "battle/GGUnitEnemyF.h"

#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"

namespace {

constexpr float kOffset = 50;
constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Die, kOffset, true},
    {kAnimState_Knockback_a, kOffset, true},
    {kAnimState_Knockback_b, kOffset, true},
};
constexpr int kSoundWindUp = 13;

// Gives whole numbers from first to first + spread - 1, so Draw(25, 15) * 0.1f runs from 2.5 to
// 3.9.
float Draw(long first, long spread) {
    return static_cast<float>(first + eng::Random::next() % spread);
}

} // namespace

bool GGUnitEnemyF::init() {
    if (!GGUnit::init()) {
        return false;
    }
    m_fStandLine = Draw(100, 200);
    m_fAttackPeriod = Draw(25, 15) * 0.1f;
    return true;
}

// Reads m_UnitPos, so the slot must be set before this call. Slot 19 gives a line from 150 to 449,
// slot 23 one from 280 to 429.
void GGUnitEnemyF::SetRandomPosition() {
    if (m_UnitPos == 19) {
        m_fStandLine = Draw(150, 300);
    } else if (m_UnitPos == 23) {
        m_fStandLine = Draw(280, 150);
    }
}

void GGUnitEnemyF::ChangeAnim(_kAnimState state, bool loop) {
    // Its one death is "_die", on a ledge too.
    if (state == kAnimState_NSDie) {
        state = kAnimState_Die;
    }
    ApplyStateOffset(this, state, kOffsets, kOffset);
    if (!IsDead()) {
        if (state == kAnimState_Attack_a) {
            GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundWindUp, false);
        } else if (state == kAnimState_Idle) {
            // The period counts from the return to idle, not from the wind-up: idle at 10 s with a
            // period of 2.5 s means the next throw at 12.5 s.
            m_fLastAttack = m_fRunningTime;
        }
    }
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyF::onFinishAnim(eng::Node* node) {
    FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Idle);
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyF::update(float dt) {
    GGUnit::update(dt);
    if (IsRemove()) {
        return;
    }
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_Run && getPositionX() >= m_fStandLine) {
        ChangeAnim(kAnimState_Attack_a, false);
    } else if (state == kAnimState_Idle && m_fRunningTime >= m_fLastAttack + m_fAttackPeriod) {
        m_fLastAttack = m_fRunningTime;
        ChangeAnim(kAnimState_Attack_a, false);
    }
}

std::string GGUnitEnemyF::describe() const {
    return "GGUnitEnemyF";
}
