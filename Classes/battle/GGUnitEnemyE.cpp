/*
 * Lowers a falling thrower each frame until it lands and runs, with one stop on the way if it
 * still carries its weapon. The end of the throw leads to the weaponless fall, which can't start
 * another throw.
 */
#include "battle/GGUnitEnemyE.h"

#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/GGUnitManager.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 7, false}, {kAnimState_Attack_b, 7, false},    {kAnimState_Climb, 25, true},
    {kAnimState_Die, 30, true},      {kAnimState_Knockback_a, 30, true}, {kAnimState_Knockback_b, 30, true},
    {kAnimState_Fall, 35, false},    {kAnimState_FallWeapon, 35, false}, {kAnimState_DieFall, 35, true},
};

} // namespace

void GGUnitEnemyE::ChangeAnim(_kAnimState state, bool loop) {
    ApplyStateOffset(this, state, kOffsets, 30);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyE::onFinishAnim(eng::Node* node) {
    FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Fall);
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyE::update(float dt) {
    GGUnit::update(dt);
    const _kAnimState state = GetAnimState();
    if (IsRemove() || (state != kAnimState_Fall && state != kAnimState_FallWeapon)) {
        return;
    }
    setPositionY(getPositionY() - m_fSpeed / 3 * dt);
    // Landing is tested before the throw height, so a unit that reaches both in one frame lands
    // without throwing.
    if (getPositionY() <= kGroundY) {
        // The state changes before the position is set, because m_fHeightOffset must already
        // belong to the run when the ground y is computed.
        ChangeAnim(kAnimState_Run, false);
        m_UnitPos = kUnitPos_GroundFirst;
        if (getParent()) {
            getParent()->reorderChild(this, GGUnitManager::GetUnitLayerByUnitPos(m_UnitPos));
        }
        setPosition(eng::Vec2(getPositionX(), GetUnitPosPoint(m_UnitPos).y + m_fHeightOffset));
    } else if (state == kAnimState_FallWeapon && getPositionY() <= m_fThrowHeight) {
        ChangeAnim(kAnimState_Attack_a, false);
    }
}

std::string GGUnitEnemyE::describe() const {
    return "GGUnitEnemyE";
}
