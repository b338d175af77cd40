/*
 * Shoots bursts of fireballs during the attack phase. ChangeAnim moves the phase along with the
 * animation, update asks BurstShotDue whether a shot is due, and Attack aims and launches one
 * fireball. The shot timer is static, while the wait and the shots left belong to the single unit.
 */
#include "battle/GGUnitXFirebug.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/ActionTint.h"
#include "actions/Spawn.h"
#include "battle/EffAnim.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffFireball = 79;
constexpr int kTagFireball = 226;
constexpr int kZFireball = 41;
constexpr float kFlight = 1;
constexpr float kMuzzleX = 60;
constexpr float kEnemyMuzzleX = 70;
const eng::Vec2 kDefaultTarget(-50, 100);

} // namespace

XmanSharedTimer GGUnitXFirebug::s_ShotTimer;

void GGUnitXFirebug::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    // The shot timer is not reset here, because other Firebugs may be counting on it.
    m_nShotsLeft = Skill().DamageRepeat;
}

void GGUnitXFirebug::ChangeAnim(_kAnimState state, bool loop) {
    // Set afresh on each change, so the 17 of the attack or the 52 of the exit does not carry over
    // into a later animation.
    m_fHeightOffset = 7;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        m_fHeightOffset = 17;
        break;
    case kAnimState_XmanAttack_b:
        m_fHeightOffset = 17;
        PlayXmanSound(16);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        m_fHeightOffset = 52;
        EndCycle(state, 17);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXFirebug::onFinishAnim(eng::Node* node) {
    FinishCycleAnim(node, true);
}

void GGUnitXFirebug::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (BurstShotDue(dt, &m_fWait, &s_ShotTimer.value, &m_nShotsLeft)) {
        Attack();
    }
    GGUnitXBase::update(dt);
}

void GGUnitXFirebug::Attack() {
    if (!IsPlaying()) {
        return;
    }
    eng::Vec2 start = getPosition();
    start.x += m_bAlliance ? -kMuzzleX : kEnemyMuzzleX;
    eng::Vec2 target;
    // The returned Pick is not checked, so the shot goes ahead whatever AimTarget reports.
    AimTarget("GGUnitXNina", kDefaultTarget, &target);
    EffAnim* fireball = MakeWeapon(kEffFireball, kTagFireball);
    if (!fireball) {
        return;
    }
    fireball->setScale(1.2f);
    fireball->setPosition(start);
    // Move, shrink from 1.2 to 1 and tint share kFlight, so they end together on arrival. The
    // sound plays only if the launch succeeds.
    if (LaunchWeapon(fireball, getParent(), kZFireball,
                     eng::Spawn::create(eng::MoveTo::create(kFlight, target),
                                        eng::ScaleTo::create(kFlight, 1),
                                        eng::TintTo::create(kFlight, 255, 255, 255)))) {
        PlayXmanSound(18);
    }
}

std::string GGUnitXFirebug::describe() const {
    return "GGUnitXFirebug";
}
