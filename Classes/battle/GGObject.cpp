/*
 * Runs the life of a sprite on the battle field. SetInfo registers it with the battle layer,
 * ChangeAnim moves it from state to state, and the end of the attack animation or of the life time
 * only raises m_bRemove. The next pass of UpdateFieldObjects then takes it out, through its owner
 * when it has one, otherwise through the layer. The defence rectangle is kept under m_nID.
 */
#include "battle/GGObject.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGSoundManager.h"
#include "battle/DefenceData.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"

namespace {

constexpr int kBalloonPopSound = 47;
constexpr float kBirdDamage = 1000;

// Null when there is no battle layer or it is of another type, so callers test the result.
PlayScene* BattleLayer() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

} // namespace

GGObject::~GGObject() {
    // The derived part is already gone here, so this runs GGObject's own destroy() even for a
    // subclass that overrides it.
    destroy();
}

bool GGObject::init() {
    if (!eng::Sprite::init()) {
        return false;
    }
    m_pAnimData = std::make_unique<GGObjAnimationData>();
    return true;
}

void GGObject::destroy() {
    if (PlayScene* layer = BattleLayer()) {
        layer->RemoveDefenceRect(kDefenceKind_Object, m_nID);
    }
}

void GGObject::SetInfo(_kAnimObj kind, int id, GGUnit* owner, float lifeTime, float damage, float speed) {
    if (m_pAnimData) {
        m_pAnimData->Object = kind;
    }
    setTag(kind);
    m_nID = id;
    m_fLifeTime = lifeTime;
    // With 0 or less the countdown stays off until something switches it on later.
    m_bUseLifeTime = lifeTime > 0;
    m_bRemove = false;
    m_pOwner = owner;
    m_fDamage = damage;
    m_fSpeed = speed;
    m_pSkillData = nullptr;
    if (PlayScene* layer = BattleLayer()) {
        layer->AddObject(this);
    }
}

bool GGObject::CopyObjAnimInfo(_kAnimState state) {
    if (!m_pAnimData) {
        return true;
    }
    // Put aside because the copy below writes into the record it is read from.
    const _kAnimObj kind = m_pAnimData->Object;
    GGAnimationManager::sharedAnimationManager()->CopyObjAnimInfo(kind, state, m_pAnimData.get());
    // The state is the object's whatever the cache held, so the course goes on without frames.
    m_pAnimData->Object = kind;
    m_pAnimData->State = state;
    return true;
}

void GGObject::StopAnim(int n) {
    stopAllActions();
    // Frames count from 1: with 8 frames, n = 8 shows index 7, while 0 or 9 shows nothing new.
    if (!m_pAnimData || n < 1 || static_cast<std::size_t>(n) > m_pAnimData->Frames.size()) {
        return;
    }
    setDisplayFrame(m_pAnimData->Frames[static_cast<std::size_t>(n - 1)].get());
}

void GGObject::ChangeAnim(_kAnimState state, bool loop) {
    setColor(eng::Color3B{255, 255, 255});
    // Also drops the pending callback of the previous state, which would otherwise call
    // onFinishAnim while the new state is set.
    stopAllActions();
    CopyObjAnimInfo(state);
    if (m_pAnimData && m_pAnimData->Animate) {
        eng::Animate* animate = m_pAnimData->Animate.get();
        if (m_pAnimData->Loop || loop) {
            runAction(eng::RepeatForever::create(animate));
        } else {
            // Has to come before runAction, since StopAnim stops all actions and would cancel the
            // new sequence.
            StopAnim(1);
            runAction(
                eng::Sequence::create(animate, eng::CallbackAction::create(this, &GGObject::onFinishAnim)));
        }
    } else if (!loop) {
        // Without its art a one-shot state still ends (next frame), or a trap would never go and its
        // hero's button would stay disabled.
        runAction(eng::Sequence::create(eng::Delay::create(0),
                                        eng::CallbackAction::create(this, &GGObject::onFinishAnim)));
    }
    if (state == kAnimState_ObjAttack) {
        if (getTag() == kTagBalloon) {
            GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kBalloonPopSound, false);
        }
        if (m_bDefender) {
            if (PlayScene* layer = BattleLayer()) {
                layer->RemoveDefenceRect(kDefenceKind_Object, m_nID);
            }
        }
    }
}

void GGObject::onFinishAnim(eng::Node*) {
    // Other states end without effect here; subclasses override this to move on from them.
    if (GetAnimState() == kAnimState_ObjAttack) {
        m_bRemove = true;
    }
}

void GGObject::update(float dt) {
    if (m_bRemove) {
        return;
    }
    if (m_bDefender) {
        if (PlayScene* layer = BattleLayer()) {
            // The rectangle is centred on the position: a 40 by 60 sprite at (100, 200) gets its
            // origin at (80, 170).
            const eng::Size& size = getContentSize();
            const eng::Vec2& at = getPosition();
            layer->UpdateDefenceRect(
                kDefenceKind_Object, m_nID,
                eng::Rect(at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height));
        }
    }
    if (m_bUseLifeTime) {
        m_fLifeTime -= dt;
        if (m_fLifeTime < 0) {
            m_bRemove = true;
        }
    }
    m_fElapsedTime += dt;
}

void GGObject::HitTouchingUnit() {
    if (GetAnimState() != kAnimState_ObjIdle || (!m_bHitEnemies && !m_bHitBirds)) {
        return;
    }
    GGUnit* unit = GGUnitManager::sharedUnitManager()->CollisionUnit(this, false);
    if (!unit) {
        return;
    }
    if (m_bHitEnemies) {
        // Leaving the idle state before dealing damage means the check at the top stops a second
        // hit on the next frame.
        ChangeAnim(kAnimState_ObjAttack, false);
        unit->SetDamage(m_fDamage, 0);
    } else if (unit->GetCharType() == kAnimChar_Enemy_M) {
        ChangeAnim(kAnimState_ObjAttack, false);
        unit->SetDamage(kBirdDamage, 0);
    }
}

void GGObject::UpdateFieldObjects(std::vector<eng::RefPtr<eng::Node>>& objects, float dt) {
    PlayScene* layer = BattleLayer();
    // Going from last to first, a removal at i does not shift the entries still to be visited.
    for (std::size_t i = objects.size(); i-- > 0;) {
        if (i >= objects.size()) {
            // An owner's end step may take more than the one object out of the list.
            continue;
        }
        // This reference keeps the object alive while it is taken out of the list.
        const eng::RefPtr<eng::Node> node = objects[i];
        auto* object = dynamic_cast<GGObject*>(node.get());
        if (!object) {
            continue;
        }
        if (!object->IsRemove()) {
            object->update(dt);
            object->HitTouchingUnit();
            continue;
        }
        if ((object->IsDefender() || object->GetOwner()) && layer) {
            layer->RemoveDefenceRect(kDefenceKind_Object, object->GetID());
        }
        if (GGUnit* owner = object->GetOwner()) {
            owner->onFinishObjAnim(object);
            continue;
        }
        if (layer) {
            layer->RemoveObject(object);
        } else {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            object->stopAllActions();
            object->removeFromParent(true);
        }
    }
}
