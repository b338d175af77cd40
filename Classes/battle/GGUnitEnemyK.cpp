/*
 * Runs an enemy that crawls in and then runs, with its height offset held at 45. Each animation
 * change stops the loop sound, sets the offset and then goes to the base; the end of either appear
 * animation leads to the run. A hidden unit skips its whole update, and of the states only Appear
 * makes it visible here.
 */
#include "battle/GGUnitEnemyK.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Repeat.h"
#include "actions/Sequence.h"
#include "battle/EnemyLoopSound.h"
#include "battle/EnemyStateOffset.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Climb, GGUnitEnemyK::kHeightOffset, true},
    {kAnimState_Die, GGUnitEnemyK::kHeightOffset, true},
};

} // namespace

GGUnitEnemyK::GGUnitEnemyK() {
    m_nReviveCount = 1;
}

void GGUnitEnemyK::ChangeAnim(_kAnimState state, bool loop) {
    StopEnemyLoopSound(this);
    if (state == kAnimState_Appear) {
        setVisible(true);
    }
    ApplyStateOffset(this, state, kOffsets, kHeightOffset);
    GGUnit::ChangeAnim(state, loop);
    // The state is read back after the base call, so the crawl starts only if the base took the
    // change. It covers 6 x 6 = 36 points in 0.9 s.
    if (state == kAnimState_Appear2 && GetAnimState() == kAnimState_Appear2) {
        runAction(eng::Repeat::create(
            eng::Sequence::create(eng::Delay::create(kAppearStepSeconds),
                                  eng::CallbackAction::create(this, &GGUnitEnemyK::AddAppearPosition)),
            kAppearSteps));
    }
}

void GGUnitEnemyK::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_Appear || state == kAnimState_Appear2) {
        ChangeAnim(kAnimState_Run, false);
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyK::AddAppearPosition() {
    setPositionX(getPositionX() + kAppearStep);
}

void GGUnitEnemyK::update(float dt) {
    if (!isVisible()) {
        return;
    }
    m_fHeightOffset = kHeightOffset;
    GGUnit::update(dt);
}

std::string GGUnitEnemyK::describe() const {
    return "GGUnitEnemyK";
}
