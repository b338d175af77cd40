/*
 * Gives a thrower its own height offsets and throw states, and fixes its speed as soon as an
 * attack state begins.
 */
#include "battle/GGUnitEnemyC.h"

#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 44, false},   {kAnimState_Attack_b, 44, false},   {kAnimState_Climb, 40, true},
    {kAnimState_Die, 47, true},         {kAnimState_Run, 51, false},        {kAnimState_RunWeapon, 44, false},
    {kAnimState_Knockback_a, 60, true}, {kAnimState_Knockback_b, 60, true},
};

} // namespace

void GGUnitEnemyC::ChangeAnim(_kAnimState state, bool loop) {
    ApplyStateOffset(this, state, kOffsets, 0);
    if (state == kAnimState_Attack_a || state == kAnimState_Attack_b) {
        // Replaces a lower speed as well as a higher one: 60 and 140 both become 100. Nothing here
        // restores the old value after the throw.
        SetSpeed(kRunSpeed);
    }
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyC::onFinishAnim(eng::Node* node) {
    FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Run);
    GGUnit::onFinishAnim(node);
}

std::string GGUnitEnemyC::describe() const {
    return "GGUnitEnemyC";
}
