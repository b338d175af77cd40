/*
 * Throws bursts of blades during the attack phase. update lets BurstShotDue work on this unit's
 * own wait, timer and shot count, and calls Attack for each shot that is due. Attack picks a
 * target, turns a blade towards it and launches it.
 */
#include "battle/GGUnitXNina.h"

#include "actions/ActionMove.h"
#include "battle/EffAnim.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffBlade = 80;
constexpr int kTagBlade = 227;
constexpr int kZBlade = 41;
constexpr float kFlight = 0.5f;
const eng::Vec2 kMuzzle(-80, 15);
const eng::Vec2 kEnemyMuzzle(60, 15);
const eng::Vec2 kDefaultTarget(120, 90);

} // namespace

void GGUnitXNina::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    // The timer belongs to this unit alone, so it can be cleared without disturbing others.
    m_fShotTimer = 0;
    m_nShotsLeft = Skill().DamageRepeat;
}

void GGUnitXNina::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 50;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_b:
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        m_fHeightOffset = 55;
        EndCycle(state, 20);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXNina::onFinishAnim(eng::Node* node) {
    FinishCycleAnim(node, true);
}

void GGUnitXNina::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (BurstShotDue(dt, &m_fWait, &m_fShotTimer, &m_nShotsLeft)) {
        Attack();
    }
    GGUnitXBase::update(dt);
}

void GGUnitXNina::Attack() {
    if (!IsPlaying()) {
        return;
    }
    // An ally at (500, 200) throws from (420, 215), an enemy from (560, 215).
    const eng::Vec2 start = getPosition() + (m_bAlliance ? kMuzzle : kEnemyMuzzle);
    eng::Vec2 target;
    // Aiming comes before the blade is made, so a shot without a target leaves no unused blade
    // behind.
    if (AimTarget("GGUnitXNina", kDefaultTarget, &target) == Pick::kNoIds) {
        return;
    }
    EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade);
    if (!blade) {
        return;
    }
    blade->setScale(2);
    blade->setPosition(start);
    // The angle is taken from the muzzle, not from the unit, so the blade points along its real
    // path.
    blade->setRotation(AimRotation(start, target));
    if (LaunchWeapon(blade, getParent(), kZBlade, eng::MoveTo::create(kFlight, target))) {
        PlayXmanSound(19);
    }
}

std::string GGUnitXNina::describe() const {
    return "GGUnitXNina";
}
