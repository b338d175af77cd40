/*
 * Gives a plain thrower its own height offsets and throw states, and leaves the rest to the base
 * unit.
 */
#include "battle/GGUnitEnemyB.h"

#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 60, false},   {kAnimState_Attack_b, 60, false},   {kAnimState_Climb, 47, true},
    {kAnimState_Die, 47, true},         {kAnimState_Run, 53, false},        {kAnimState_RunWeapon, 53, false},
    {kAnimState_Knockback_a, 60, true}, {kAnimState_Knockback_b, 60, true},
};

} // namespace

void GGUnitEnemyB::ChangeAnim(_kAnimState state, bool loop) {
    // Applied while the base has not yet handled the new state.
    ApplyStateOffset(this, state, kOffsets, 0);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyB::onFinishAnim(eng::Node* node) {
    // The base handler runs afterwards and meets whatever state this step has left.
    FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Run);
    GGUnit::onFinishAnim(node);
}

std::string GGUnitEnemyB::describe() const {
    return "GGUnitEnemyB";
}
