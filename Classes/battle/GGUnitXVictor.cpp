/*
 * Throws a blade across the field in three straight legs once the first attack animation ends. The
 * finished animation puts the unit in its attack phase and calls Attack, which builds the whole
 * flight as one sequence and hands it to LaunchWeapon. Between legs that sequence calls onRebound,
 * which adds the flash, sound and quake without touching the flight. The unit's side picks both
 * the starting offset and the legs.
 */
#include "battle/GGUnitXVictor.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGStageManager.h"

namespace {

constexpr int kEffBlade = 91;
constexpr int kTagBlade = 241;
constexpr int kZBlade = 41;
constexpr int kEffHitFlash = 46;
constexpr float kLeg = 0.7f;
constexpr float kFlashFlipX = 320;
const eng::Vec2 kMuzzle(-100, 50);
const eng::Vec2 kEnemyMuzzle(100, 50);
// The three legs of the flight on each side; the blade rebounds at the end of the first two.
const eng::Vec2 kAllianceLegs[3] = {{0, 160}, {960, 440}, {0, 720}};
const eng::Vec2 kEnemyLegs[3] = {{960, 300}, {0, 460}, {960, 620}};

} // namespace

void GGUnitXVictor::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_XmanAttack_a) {
        m_nPhase = kPhaseAttack;
        Attack();
    }
    FinishCycleAnim(node, false);
}

void GGUnitXVictor::Attack() {
    if (!IsPlaying()) {
        return;
    }
    EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade);
    if (!blade) {
        return;
    }
    // Each leg takes 0.7 s whatever its length, so the flight lasts 2.1 s. An alliance blade goes
    // to (0, 160), then (960, 440), then (0, 720).
    const eng::Vec2* legs = m_bAlliance ? kAllianceLegs : kEnemyLegs;
    blade->SetFaceDirection(true);
    blade->setPosition(getPosition() + (m_bAlliance ? kMuzzle : kEnemyMuzzle));
    eng::FiniteTimeAction* flight = eng::Sequence::create(
        eng::MoveTo::create(kLeg, legs[0]), eng::CallbackAction::create(this, &GGUnitXVictor::onRebound),
        eng::MoveTo::create(kLeg, legs[1]), eng::CallbackAction::create(this, &GGUnitXVictor::onRebound),
        eng::MoveTo::create(kLeg, legs[2]));
    // The loop sound starts only after a successful launch, so a failed one leaves no sound
    // running without a blade.
    if (LaunchWeapon(blade, EffBattleLayer::FindLayerNode(), kZBlade, flight)) {
        StartXmanLoopSound(50);
    }
}

void GGUnitXVictor::onRebound(eng::Node* blade) {
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    if (!blade || !layer) {
        return;
    }
    if (EffAnim* flash = EffAnim::create()) {
        flash->SetInfo(static_cast<_kAnimEff>(kEffHitFlash), 0, 0, 0);
        flash->setScale(1.5f);
        flash->setPosition(blade->getPosition());
        // The flash is mirrored at the left edge: a rebound at x = 0 is below 320 and flips, one
        // at x = 960 does not.
        flash->setFlippedX(blade->getPositionX() < kFlashFlipX);
        layer->addChild(flash, blade->getZOrder());
        flash->PlayAnim(false);
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, 20, false);
    GGStageManager::sharedStageManager()->EarthQuake(0.2f, 3, 3);
}

std::string GGUnitXVictor::describe() const {
    return "GGUnitXVictor";
}
