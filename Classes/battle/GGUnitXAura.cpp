/*
 * Runs the attack cycle of an X-Man that fights through two effects standing on the field instead
 * of shots. The idle wait in update leads to attack_a, whose end calls Attack; that starts both
 * effects, reloads the tick count and opens the attack phase. While the phase lasts, update hands
 * the frame to the subclass through UpdateAttack, and EndAttack brings the unit back to idle. The
 * effects run on their own clock and leave through onFinishEffAnim, unless the unit dies,
 * disappears or is destroyed first.
 */
#include "battle/GGUnitXAura.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGUnitManager.h"
#include "battle/XmanSharedTimer.h"
#include "data/ListSkillData.h"

// The auras are children of the unit's parent, not of the unit, so they would stay on the field if
// they were not taken off here.
void GGUnitXAura::destroy() {
    RemoveAuras();
    GGUnitXBase::destroy();
}

void GGUnitXAura::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(GetStyle().heightOffset);
    // Loaded with the full delay because this wait counts down.
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
    m_fInterval = Skill().DamageInterval;
    m_nTicksLeft = Skill().DamageRepeat;
}

EffAnim* GGUnitXAura::GetAura(int slot) const {
    return slot == 0 || slot == 1 ? m_Auras[slot].get() : nullptr;
}

void GGUnitXAura::ChangeAnim(_kAnimState state, bool loop) {
    const Style& style = GetStyle();
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        if (style.attackASound) {
            PlayXmanSound(style.attackASound);
        }
        break;
    case kAnimState_XmanAttack_b:
        if (style.attackBSound) {
            PlayXmanSound(style.attackBSound);
        }
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, style.dieSound);
        if (state == kAnimState_XmanDisappear && style.disappearSound) {
            PlayXmanSound(style.disappearSound);
        }
        RemoveAuras();
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXAura::onFinishAnim(eng::Node* node) {
    FinishAttackAnim(node, [this] {
        Attack();
        ChangeAnim(kAnimState_XmanAttack_b, true);
    });
}

void GGUnitXAura::onFinishEffAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    // Clearing the slot and leaving the parent can drop the last references; this one keeps the
    // node alive until the method returns.
    const eng::RefPtr<eng::Node> keep(node);
    for (auto& aura : m_Auras) {
        // Slots are matched by tag, so the two auras of one style need different tags, or both
        // slots would be emptied for one node.
        if (aura && aura->getTag() == node->getTag()) {
            aura.reset();
        }
    }
    node->stopAllActions();
    node->removeFromParent(true);
}

void GGUnitXAura::RemoveAuras() {
    for (auto& aura : m_Auras) {
        if (aura) {
            aura->stopAllActions();
            aura->removeFromParent(true);
            aura.reset();
        }
    }
}

void GGUnitXAura::StartAura(int slot) {
    const AuraLook& look = GetStyle().auras[slot];
    const float duration = Skill().DamageDuration;
    EffAnim* aura = m_Auras[slot].get();
    if (aura) {
        // The old run is dropped first, since its call-back would otherwise remove the restarted
        // aura too early.
        aura->stopAllActions();
        aura->PlayAnim(true);
    } else {
        eng::Node* parent = getParent();
        aura = parent ? EffAnim::create() : nullptr;
        if (!aura) {
            return;
        }
        aura->SetInfo(static_cast<_kAnimEff>(look.effect), look.tag + 6000, 0, 0);
        aura->setTag(look.tag);
        // With an allyScale of 0 the ally uses the common scale and position and gets no rotation
        // or flip.
        const bool allyPlace = m_bAlliance && look.allyScale > 0;
        aura->setScale(allyPlace ? look.allyScale : look.scale);
        aura->setPosition(allyPlace ? look.allyAt : look.at);
        if (allyPlace) {
            aura->setRotation(look.allyRotation);
            aura->setFlippedX(look.allyFlipped);
        }
        aura->PlayAnim(true);
        parent->addChild(aura, look.zOrder, look.tag);
        m_Auras[slot] = aura;
    }
    // Neither action shifts the aura; it serves as a clock of DamageDuration seconds. With a
    // duration of 5, an aura restarted after 3 seconds stays until second 8.
    eng::FiniteTimeAction* run =
        look.moveToStart
            ? static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(duration, aura->getPosition()))
            : eng::MoveBy::create(duration, eng::Vec2());
    // The call-back holds this unit until the aura's run is over.
    aura->runAction(
        eng::Sequence::create(run, eng::CallbackAction::create(this, &GGUnitXAura::onFinishEffAnim)));
}

void GGUnitXAura::Attack() {
    if (!IsPlaying()) {
        return;
    }
    m_nTicksLeft = Skill().DamageRepeat;
    StartAura(0);
    StartAura(1);
    StartBattleLoopSound(GetStyle().battleLoopSound);
    m_nPhase = kPhaseAttack;
}

void GGUnitXAura::EndAttack() {
    StopXmanLoopSound();
    // Going idle sets the wait phase, which stops UpdateAttack. The auras are left to finish their
    // own run.
    ChangeAnim(kAnimState_XmanIdle, false);
}

void GGUnitXAura::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (!IdleWait(dt, &m_fWait, Count::kDown) && m_nPhase == kPhaseAttack) {
        UpdateAttack(dt);
    }
    GGUnitXBase::update(dt);
}

void GGUnitXAura::TickBuffAura(float dt, XmanSharedTimer& shared, int auraTag, long type, float allyValue,
                               float enemyValue) {
    float& timer = shared.LoadedValue(m_fInterval);
    timer += dt;
    if (timer < m_fInterval) {
        return;
    }
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    if (eng::Node* aura = battle ? battle->getChildByTag(auraTag) : nullptr) {
        stBuff entry;
        entry.source = this;
        entry.type = type;
        // The ticks left are read before the count goes down, so the entries of one attack run out
        // together: at interval 0.5 with 4 ticks they last 2, 1.5, 1 and 0.5 seconds.
        entry.duration = m_fInterval * static_cast<float>(m_nTicksLeft);
        entry.interval = m_fInterval;
        GGUnitManager* units = GGUnitManager::sharedUnitManager();
        if (m_bAlliance) {
            entry.value = allyValue;
            units->CollisionUnitWithDeBuff(dynamic_cast<EffAnim*>(aura), entry, true);
        } else {
            entry.value = enemyValue;
            units->CollisionUnitWithBuff(aura, entry, true);
        }
    }
    // A tick is used up even when no battle layer or aura was found.
    --m_nTicksLeft;
    timer = 0;
    if (m_nTicksLeft <= 0) {
        EndAttack();
        // The next attack phase ticks at once.
        timer = m_fInterval;
        m_nTicksLeft = Skill().DamageRepeat;
    }
}
