/*
 * Binds the other side for a while. After the idle wait and the wind-up, onFinishAnim calls
 * Attack, which slows the enemies to a standstill or locks the skills behind a creeper picture.
 * update then counts the attack time and returns to idle. The lock runs on the picture's own timer
 * and ends in onFinishAttack, apart from the X-Man's animation.
 */
#include "battle/GGUnitXOnhodrim.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "app/ResourceTables.h"
#include "battle/BuffType.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "battle/XmanField.h"
#include "battle/XmanSharedTimer.h"
#include "data/ListSkillData.h"

#include <cstdio>

namespace {

constexpr float kHeightOffset = 90;
constexpr int kEffCreeper = 88;
constexpr int kCreeperZOrder = 61;
const eng::Vec2 kCreeperAt(161, 58);

// The attack time every binder shares.
XmanSharedTimer s_AttackTimer;

} // namespace

void GGUnitXOnhodrim::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kHeightOffset);
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
    m_fInterval = Skill().DamageInterval;
}

void GGUnitXOnhodrim::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        PlayXmanSound(39);
        break;
    case kAnimState_XmanAttack_b:
        PlayXmanSound(40);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 41);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXOnhodrim::onFinishAnim(eng::Node* node) {
    FinishAttackAnim(node, [this] {
        // Attack sets kPhaseAttack, which update needs before it counts the attack time.
        Attack();
        ChangeAnim(kAnimState_XmanAttack_b, true);
    });
}

void GGUnitXOnhodrim::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (!IdleWait(dt, &m_fWait, Count::kDown) && m_nPhase == kPhaseAttack) {
        s_AttackTimer.value += dt;
        if (s_AttackTimer.value >= Skill().DamageDuration) {
            s_AttackTimer.value = 0;
            ChangeAnim(kAnimState_XmanIdle, false);
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXOnhodrim::Attack() {
    if (!IsPlaying()) {
        return;
    }
    if (m_bAlliance) {
        stDeBuff hold;
        hold.source = this;
        hold.type = kBuffType_Speed;
        // A speed of 0 stops the enemies. The hold lasts KnockBackDuration, while the X-Man's own
        // attack lasts DamageDuration, so the two may end at different times.
        hold.value = 0;
        hold.duration = Skill().KnockBackDuration;
        hold.interval = Skill().DamageInterval;
        GGUnitManager::sharedUnitManager()->RestraintEnemy(hold);
    } else if (PlayScene* battle = XmanField::Battle()) {
        char path[64];
        std::snprintf(path, sizeof path, "Eff/XmanEff/%s.png", AnimEffNames[kEffCreeper]);
        // The picture's timer lifts the lock, so without the picture there is no lock.
        eng::Sprite* creeper = eng::Sprite::create(GGCommonUtil::FilePath_Smart(path));
        if (creeper) {
            creeper->setPosition(kCreeperAt);
            // The picture hangs on the battle, not on this unit, so it stays when the X-Man goes.
            battle->addChild(creeper, kCreeperZOrder, kTagCreeper);
            // The call-back holds this unit, so the lock is lifted whatever happens to the X-Man.
            creeper->runAction(
                eng::Sequence::create(eng::Delay::create(Skill().DamageDuration),
                                      eng::CallbackAction::create(this, &GGUnitXOnhodrim::onFinishAttack)));
            // The lock comes last, when the action that will lift it is already running.
            battle->SetSkillRestrict(true);
        } else {
            GGCommonUtil::LOG("GGUnitXOnhodrim: no picture %s, the skills stay free", path);
        }
    }
    // Set for both sides, even when no picture was found, so the X-Man still plays out its attack
    // time and returns to idle.
    m_nPhase = kPhaseAttack;
}

void GGUnitXOnhodrim::onFinishAttack(eng::Node* node) {
    if (!node) {
        return;
    }
    // Keeps the node alive through the calls below, since removal from the parent may drop its
    // last other reference.
    const eng::RefPtr<eng::Node> keep(node);
    if (node->getTag() == kTagCreeper) {
        if (PlayScene* battle = XmanField::Battle()) {
            battle->SetSkillRestrict(false);
        }
    }
    // From here on only the node is touched: stopping its actions may release the call-back and
    // with it the last reference to this unit.
    node->stopAllActions();
    node->removeFromParent(true);
}

std::string GGUnitXOnhodrim::describe() const {
    return "GGUnitXOnhodrim";
}
