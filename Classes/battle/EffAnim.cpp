#include "battle/EffAnim.h"

#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "battle/EffBattleLayer.h"
#include "battle/EffUnitQuery.h"

#include <cmath>

EffAnim::~EffAnim() {
    destroy();
}

bool EffAnim::init() {
    if (!eng::Sprite::init()) {
        return false;
    }
    m_pEffAnimData = std::make_unique<GGEffAnimationData>();
    m_nID = -1;
    m_bAllienceWeapon = false;
    m_bMultiHit = false;
    m_bFaceDirection = false;
    m_TargetPos = eng::Vec2(0, 0);
    m_Victims.clear();
    return true;
}

EffAnim* EffAnim::SetInfo(_kAnimEff effect, int id, float damage, float percent) {
    if (m_pEffAnimData) {
        m_pEffAnimData->Effect = effect;
    }
    m_nID = id;
    m_bRemove = false;
    m_bDamage = false;
    m_fDamage = 0;
    m_fPercentDamage = 0;
    if (damage > 0 || percent > 0) {
        m_fDamage = damage;
        m_fPercentDamage = percent;
        m_bDamage = true;
    }
    return this;
}

int EffAnim::CopyAnimInfo() {
    if (!m_pEffAnimData) {
        return 0;
    }
    return GGAnimationManager::sharedAnimationManager()->CopyEffAnimInfo(m_pEffAnimData->Effect,
                                                                         m_pEffAnimData.get());
}

void EffAnim::PlayAnim(bool loop, eng::FiniteTimeAction* callback) {
    stopAllActions();
    CopyAnimInfo();
    if (!m_pEffAnimData) {
        return;
    }
    eng::Animate* animate = m_pEffAnimData->Animate.get();
    // Without a prototype the effect's own rule tells whether it would have looped.
    const bool loops =
        animate ? m_pEffAnimData->Loop : GGAnimationManager::EffectLoops(m_pEffAnimData->Effect);
    if (loops || loop) {
        // Without frames a looping effect plays nothing and stays until its owner removes it.
        if (animate) {
            runAction(eng::RepeatForever::create(animate));
        }
        return;
    }
    // A one-shot effect without frames ends at once (its callbacks run at the next step), so that it
    // does not stay on the battle layer for good.
    std::vector<eng::FiniteTimeAction*> parts;
    if (animate) {
        parts.push_back(animate);
        StopAnim(1);
    }
    if (callback) {
        parts.push_back(callback);
    }
    parts.push_back(eng::CallbackAction::create(this, &EffAnim::onFinishAnim));
    runAction(eng::Sequence::create(parts));
}

void EffAnim::StopAnim(int n) {
    stopAllActions();
    if (!m_pEffAnimData || n < 1 || static_cast<std::size_t>(n) > m_pEffAnimData->Frames.size()) {
        return;
    }
    setDisplayFrame(m_pEffAnimData->Frames[static_cast<std::size_t>(n - 1)].get());
}

void EffAnim::FaceAimPoint() {
    const eng::Vec2 v = getPosition() - m_TargetPos;
    setRotation(static_cast<float>(-(std::atan2(v.y, v.x) * 180 / 3.14)));
}

void EffAnim::update(float) {
    if (m_bRemove) {
        return;
    }
    if (m_bFaceDirection) {
        FaceAimPoint();
    }
    EffUnitQuery* units = EffUnitQuery::Installed();
    if (units && units->CollisionUnit(this, false)) {
        m_bRemove = true;
    }
}

void EffAnim::onFinishAnim(eng::Node*) {
    // The battle layer's list may hold the last reference to this sprite.
    const eng::RefPtr<EffAnim> self(this);
    stopAllActions();
    if (m_bAllienceWeapon) {
        if (EffBattleLayer* layer = EffBattleLayer::Find()) {
            layer->RemoveAllienceWeapon(this);
        }
    }
    removeFromParent(true);
}

void EffAnim::destroy() {
    m_pEffAnimData.reset();
    stopAllActions();
    removeAllChildren(true);
    removeFromParent(true);
}
