/*
 * Gives a thrower its own height offsets and throw states, with the base unit doing the rest.
 */
#include "battle/GGUnitEnemyD.h"

#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"

namespace {

// The death offset of 70 is higher than the 60 of running and throwing.
constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 60, false},   {kAnimState_Attack_b, 60, false},   {kAnimState_Run, 60, false},
    {kAnimState_RunWeapon, 60, false},  {kAnimState_Climb, 54, true},       {kAnimState_Die, 70, true},
    {kAnimState_Knockback_a, 60, true}, {kAnimState_Knockback_b, 60, true},
};

} // namespace

void GGUnitEnemyD::ChangeAnim(_kAnimState state, bool loop) {
    ApplyStateOffset(this, state, kOffsets, 0);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyD::onFinishAnim(eng::Node* node) {
    // Runs before the base handler, which then sees the state this step has left.
    FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Run);
    GGUnit::onFinishAnim(node);
}

std::string GGUnitEnemyD::describe() const {
    return "GGUnitEnemyD";
}
