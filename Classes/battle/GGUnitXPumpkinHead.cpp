/*
 * Fires bursts of blades at an aimed target while the attack animation plays. ChangeAnim switches
 * the phase between waiting and attacking; update lets BurstShotDue work on the wait, the shot
 * timer and the shots left, and throws a blade through Attack when it says one is due. SetInfo
 * starts the shot timer at zero and loads the shot count from the skill row.
 */
#include "battle/GGUnitXPumpkinHead.h"

#include "actions/ActionMove.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffBlade = 75;
constexpr int kTagBlade = 225;
constexpr int kZBlade = 41;
const eng::Vec2 kMuzzle(30, 15);
const eng::Vec2 kDefaultTarget(240, 90);

} // namespace

void GGUnitXPumpkinHead::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    m_fShotTimer = 0;
    m_nShotsLeft = Skill().DamageRepeat;
}

void GGUnitXPumpkinHead::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 70;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_b:
        PlayXmanSound(0);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        m_fHeightOffset = 75;
        EndCycle(state, 1);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

// The end of "_attack_b" ends the burst even with shots left: the next burst fires only those.
void GGUnitXPumpkinHead::onFinishAnim(eng::Node* node) {
    FinishCycleAnim(node, false);
}

void GGUnitXPumpkinHead::update(float dt) {
    // While hidden, the unit skips the base update too, so neither the wait nor the burst
    // advances.
    if (!isVisible()) {
        return;
    }
    if (BurstShotDue(dt, &m_fWait, &m_fShotTimer, &m_nShotsLeft)) {
        Attack();
    }
    GGUnitXBase::update(dt);
}

void GGUnitXPumpkinHead::Attack() {
    if (!IsPlaying()) {
        return;
    }
    const eng::Vec2 start = getPosition() + kMuzzle;
    eng::Vec2 target;
    AimTarget("GGUnitXPumpkinHead", kDefaultTarget, &target);
    EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade);
    if (!blade) {
        return;
    }
    blade->setPosition(start);
    blade->setRotation(AimRotation(start, target));
    // The flight lasts 1 second whatever the distance, so a farther target makes a faster blade:
    // 300 points away means 300 points a second. The throw sound depends on the launch succeeding.
    if (LaunchWeapon(blade, EffBattleLayer::FindLayerNode(), kZBlade, eng::MoveTo::create(1, target))) {
        PlayXmanSound(2);
    }
}

std::string GGUnitXPumpkinHead::describe() const {
    return "GGUnitXPumpkinHead";
}
