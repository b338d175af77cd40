/*
 * Runs the goat right to left at a constant height under a looping sound; the end handler goes to
 * the base's action list, while the hit list lets each enemy be struck once.
 */
#include "battle/ItemGoat.h"

#include "actions/ActionMove.h"
#include "battle/GGStageManager.h"

namespace {

constexpr float kRunSeconds = 5.5f;
constexpr float kShakeSeconds = 5.1f;
constexpr int kRunSound = 82;

} // namespace

bool ItemGoat::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Goat, true);
    return true;
}

void ItemGoat::StartAction(eng::FiniteTimeAction* onEnd) {
    SetInfo(kAnimEff_Fx_attack_goat, 0, SkillDamage(), 0);
    PlayAnim(true);
    setPosition(eng::Vec2(1216, 136));
    // The path is 1216 + 300 = 1516 points in 5.5 s, about 276 a second.
    StartAction({eng::MoveTo::create(kRunSeconds, eng::Vec2(-300, 136))}, onEnd);
    GGStageManager::sharedStageManager()->EarthQuake(kShakeSeconds, 1, 1);
    m_nSoundId = PlaySound(kRunSound, true);
}
