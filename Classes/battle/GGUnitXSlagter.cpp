/*
 * Throws one blade each time the wind-up animation ends. update counts the idle wait up from zero,
 * and onFinishAnim turns the end of "_attack_a" into the attack phase and the throw before
 * FinishCycleAnim carries the cycle on. The side decides both the target and whether the blade
 * grows in flight.
 */
#include "battle/GGUnitXSlagter.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Spawn.h"
#include "battle/EffAnim.h"

namespace {

constexpr int kEffBlade = 78;
constexpr int kTagBlade = 230;
constexpr int kZBlade = 41;
constexpr float kFlight = 0.3f;
// Scale at launch. The alliance's ScaleBy multiplies it by 2, ending at 4, while the enemy's
// ScaleTo aims at this same value and so changes nothing.
constexpr float kBladeScale = 2.0f;
const eng::Vec2 kMuzzle(30, 15);
const eng::Vec2 kAllianceTarget(-50, 100);

} // namespace

void GGUnitXSlagter::ChangeAnim(_kAnimState state, bool loop) {
    // Default for the states that set nothing else; the two attack states replace it with 35 and
    // the leaving states with 80, all before the base call.
    m_fHeightOffset = 8;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        m_fHeightOffset = 35;
        PlayXmanSound(13);
        break;
    case kAnimState_XmanAttack_b:
        m_fHeightOffset = 35;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        m_fHeightOffset = 80;
        EndCycle(state, 14);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXSlagter::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_XmanAttack_a) {
        m_nPhase = kPhaseAttack;
        Attack();
    }
    FinishCycleAnim(node, false);
}

void GGUnitXSlagter::update(float dt) {
    if (!isVisible()) {
        return;
    }
    IdleWait(dt, &m_fWait, Count::kUp);
    GGUnitXBase::update(dt);
}

void GGUnitXSlagter::Attack() {
    if (!IsPlaying()) {
        return;
    }
    EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade);
    if (!blade) {
        return;
    }
    const eng::Vec2 start = getPosition() + kMuzzle;
    const eng::Vec2 target = m_bAlliance ? kAllianceTarget : CannonAim();
    blade->setScale(kBladeScale);
    blade->SetFaceDirection(true);
    blade->setPosition(start);
    blade->setRotation(AimRotation(start, target));
    // The alliance blade doubles its size on the way; the enemy one keeps it.
    eng::FiniteTimeAction* grow = m_bAlliance
                                      ? static_cast<eng::FiniteTimeAction*>(eng::ScaleBy::create(kFlight, 2))
                                      : eng::ScaleTo::create(kFlight, kBladeScale);
    // Spawn runs the move and the scaling together. Both last kFlight, so an alliance blade
    // reaches full size just as it arrives.
    LaunchWeapon(blade, getParent(), kZBlade, eng::Spawn::create(eng::MoveTo::create(kFlight, target), grow));
}

std::string GGUnitXSlagter::describe() const {
    return "GGUnitXSlagter";
}
