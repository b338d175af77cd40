/*
 * Moves an enemy to and fro in a loop of walk, attack and walk back. update walks it until it
 * reaches the turn line, starts Attack_a, flips the direction and draws the next line.
 * onFinishAnim then goes to Attack_b with its three timed throws, and from there to the walk for
 * the new direction. A table holds height offsets by state, applied before the base changes the
 * animation.
 */
#include "battle/GGUnitEnemyN.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/BuffType.h"
#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 50, false},   {kAnimState_Attack_b, 50, false},   {kAnimState_Climb, 47, true},
    {kAnimState_Run, 47, false},        {kAnimState_RunWeapon, 47, false},  {kAnimState_Die, 47, true},
    {kAnimState_Knockback_a, 41, true}, {kAnimState_Knockback_b, 41, true},
};

// The next turn line on the way right (270 to 479) or left (80 to 289).
float TurnLine(bool right) {
    return static_cast<float>((right ? 270 : 80) + eng::Random::next() % 210);
}

} // namespace

GGUnitEnemyN::GGUnitEnemyN() : m_fTurnLine(TurnLine(true)) {}

void GGUnitEnemyN::ChangeAnim(_kAnimState state, bool loop) {
    // Its one death is "_die", on a ledge too.
    if (state == kAnimState_NSDie) {
        state = kAnimState_Die;
    }
    ApplyStateOffset(this, state, kOffsets, 0);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyN::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_Attack_a:
        ChangeAnim(kAnimState_Attack_b, false);
        // The throws fall 0, 0.56 and 0.88 s after Attack_b begins, timed by the unit's actions
        // and not by animation frames.
        runAction(eng::Sequence::create(
            {eng::CallbackAction::create(this, &GGUnitEnemyN::Attack), eng::Delay::create(kSecondThrowWait),
             eng::CallbackAction::create(this, &GGUnitEnemyN::Attack), eng::Delay::create(kThirdThrowWait),
             eng::CallbackAction::create(this, &GGUnitEnemyN::Attack)}));
        break;
    case kAnimState_Attack_b:
        ChangeAnim(m_bRight ? kAnimState_RunWeapon_a : kAnimState_RunWeapon_b, false);
        break;
    default:
        break;
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyN::Attack() {
    ThrowEnemyWeapon(this);
}

float GGUnitEnemyN::GetMoveX(float dx, float) const {
    if (CheckDeBuff(kBuffType_Restraint)) {
        return 0;
    }
    for (const auto& entry : m_DeBuffs) {
        if (entry.second.type == kBuffType_Speed) {
            // Factors multiply: a step of 4 with a 0.5 debuff and a 1.5 buff becomes 3.
            dx *= entry.second.value;
        }
    }
    for (const auto& entry : m_Buffs) {
        if (entry.second.type == kBuffType_Speed) {
            dx *= entry.second.value;
        }
    }
    return dx;
}

void GGUnitEnemyN::update(float dt) {
    GGUnit::update(dt);
    const _kAnimState state = GetAnimState();
    if (IsRemove() || state == kAnimState_Die) {
        return;
    }
    const int tag = m_nLastDamageTag;
    // Taken and cleared in the same frame, so one blocker hit holds the walk for that frame only
    // and must be written anew to hold the next.
    m_nLastDamageTag = 0;
    if (tag == kTagBlocker) {
        return;
    }
    if (state == kAnimState_RunWeapon_a) {
        setPositionX(getPositionX() + GetMoveX(m_fSpeed * dt, dt));
        if (getPositionX() >= m_fTurnLine) {
            ChangeAnim(kAnimState_Attack_a, false);
            // The direction is next read when Attack_b ends, so it can change while the attack
            // plays. The two line ranges overlap from 270 to 289: after a turn at 275, a new line
            // at 285 is met on the first step back.
            m_bRight = false;
            m_fTurnLine = TurnLine(false);
        }
    } else if (state == kAnimState_RunWeapon_b) {
        setPositionX(getPositionX() - GetMoveX(m_fSpeed * dt, dt));
        if (getPositionX() <= m_fTurnLine) {
            ChangeAnim(kAnimState_Attack_a, false);
            m_bRight = true;
            m_fTurnLine = TurnLine(true);
        }
    }
}

std::string GGUnitEnemyN::describe() const {
    return "GGUnitEnemyN";
}
