/*
 * Switches a field object from a moving phase, in which it knocks enemies back, to a standing
 * phase whose life time GGObject::update counts down until it marks the barrier removed.
 */
#include "battle/GGObjectBarrier.h"

#include "battle/GGUnitManager.h"
#include "data/ListSkillData.h"

bool GGObjectBarrier::init() {
    return GGObject::init();
}

void GGObjectBarrier::destroy() {
    GGObject::destroy();
}

void GGObjectBarrier::update(float dt) {
    GGObject::update(dt);
    if (m_bRemove) {
        return;
    }
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_ObjMove && m_pSkillData) {
        units->KnockbackEnemy(this, m_pSkillData);
    } else if (state == kAnimState_ObjIdle) {
        // The barrier's tag holds every unit it touches in place for this frame.
        units->CollisionUnit(this, true);
    }
}

void GGObjectBarrier::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_ObjMove) {
        m_bUseLifeTime = true;
        // Without a skill row the time is 0, so the next update with a positive dt ends the
        // barrier.
        m_fLifeTime = m_pSkillData ? m_pSkillData->DamageDuration : 0;
        ChangeAnim(kAnimState_ObjIdle, true);
        setScale(1.0f);
    }
    GGObject::onFinishAnim(node);
}
