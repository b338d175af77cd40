/*
 * Runs one hero skill at a time, from the button press to the button's return. Attack picks the
 * sound and animation by skill type, and onFinishAnim releases the traps, fires or sweep when that
 * animation ends. While m_bActive is set, update advances the elapsed and tick timers that strike
 * types 1 and 3 share with sweep types 4 and 5. Type 2 has no timer and ends when its last trap
 * reports back. Each ending clears the timers, so the next use starts from zero.
 */
#include "battle/GGUnitYou.h"

#include "actions/ActionMove.h"
#include "battle/BuffType.h"
#include "battle/EffAnim.h"
#include "battle/GGObjectBombTrap.h"
#include "battle/GGUnitManager.h"
#include "battle/HeroEffects.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffFire = 28;
constexpr int kEffWave = 31;
constexpr int kEffBubbleWave = 35;
constexpr int kSweepZOrder = 47;
constexpr int kTrapZOrder = 20;
constexpr float kFireY = 115;
const eng::Vec2 kTrapStart(840, 240);
const eng::Vec2 kSweepStart(586, 182);

PlayScene* BattleLayer() {
    // The cast gives null when there is no layer or it is not a PlayScene, so callers must check
    // the result.
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

} // namespace

bool GGUnitYou::init() {
    if (!GGUnit::init()) {
        return false;
    }
    SetShowHPBar(false);
    return true;
}

void GGUnitYou::destroy() {
    EndSweep();
    GGUnit::destroy();
}

void GGUnitYou::ChangeAnim(_kAnimState state, bool loop) {
    GGUnit::ChangeAnim(state, loop);
}

int GGUnitYou::SkillType() const {
    return GetCharType() - kAnimChar_You;
}

void GGUnitYou::SkillBtnEnable() {
    if (PlayScene* layer = BattleLayer()) {
        layer->SkillBtnEnable(this);
    }
    // StopSound zeroes the id, so calling this again, or for a skill that stored no sound, does
    // nothing to the sound.
    HeroEffects::StopSound(m_nSecondSound);
}

void GGUnitYou::Attack() {
    if (GGGameData::sharedGameData()->PlayState != kPlayState_Play || !m_pSkillData) {
        return;
    }
    switch (SkillType()) {
    case 1:
        m_bActive = true;
        // The tick starts a full interval ahead, so the first update strikes at once instead of
        // waiting one interval.
        m_fTick = m_pSkillData->DamageInterval;
        m_nSecondSound = HeroEffects::PlaySound(104);
        ChangeAnim(kAnimState_Attack, true);
        break;
    case 2:
        // Cleared before any trap exists: HeroFrames reads this flag for the trap skill and would
        // otherwise leave the button enabled during the throwing animation.
        m_bNoTraps = false;
        m_bActive = true;
        HeroEffects::PlaySound(106);
        ChangeAnim(kAnimState_Attack_a, false);
        break;
    case 3:
        // Primed here, but the strikes begin only when LightFires sets m_bActive at the end of
        // this animation.
        m_fTick = m_pSkillData->DamageInterval;
        HeroEffects::PlaySound(105);
        ChangeAnim(kAnimState_Attack, false);
        break;
    case 4:
        HeroEffects::PlaySound(108);
        ChangeAnim(kAnimState_Attack, false);
        break;
    case 5:
        HeroEffects::PlaySound(109);
        ChangeAnim(kAnimState_Attack, false);
        break;
    default:
        break;
    }
}

void GGUnitYou::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    const int type = SkillType();
    if (state == kAnimState_Attack_a) {
        if (type == 2) {
            PlaceTraps();
            HeroEffects::PlaySound(107);
        }
        ChangeAnim(kAnimState_Attack_b, false);
        // The two follow-up states return early, so the base class handler does not run for them.
        return;
    }
    if (state == kAnimState_Attack_b) {
        ChangeAnim(kAnimState_Idle, false);
        return;
    }
    if (state == kAnimState_Attack && m_pSkillData) {
        if (type == 3) {
            LightFires();
        } else if (type == 4 || type == 5) {
            StartSweep();
        }
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitYou::PlaceTraps() {
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    for (int i = 0; i < kTrapCount; ++i) {
        GGObjectBombTrap* trap = GGObjectBombTrap::create();
        if (!trap) {
            continue;
        }
        // The slot index is also the trap's ID, which onFinishObjAnim uses to find and empty the
        // slot. These are plain pointers, so a slot must be emptied when its trap leaves.
        m_pTraps[i] = trap;
        trap->SetInfo(kAnimObj_Trap, i, this, 0, m_pSkillData->Damage, 0);
        trap->setTag(GGObject::kTagBombTrap);
        trap->SetSkillData(m_pSkillData);
        trap->setPosition(kTrapStart);
        if (layer) {
            layer->addChild(trap, kTrapZOrder);
        }
        trap->ChangeAnim(kAnimState_ObjMove, true);
    }
}

void GGUnitYou::LightFires() {
    const ListSkillData& skill = *m_pSkillData;
    for (int k = 0; k < skill.DamageRepeat; ++k) {
        EffAnim* fire =
            HeroEffects::Add({static_cast<_kAnimEff>(kEffFire), 0, 0, 0, kTagFire,
                              eng::Vec2(555 - 65.0f * static_cast<float>(k), kFireY), kSweepZOrder, 1});
        if (fire) {
            fire->PlayAnim(true);
            HeroEffects::RemoveAfter(fire, skill.DamageDuration);
        }
    }
    m_bActive = true;
    m_nSecondSound = HeroEffects::PlaySound(23, true);
}

void GGUnitYou::StartSweep() {
    const ListSkillData& skill = *m_pSkillData;
    const bool wave = SkillType() == 4;
    // Set before the effect is created, so that even without one UpdateSweep runs its timer out
    // and gives the button back.
    m_bActive = true;
    EndSweep();
    m_pSweep = HeroEffects::Add({static_cast<_kAnimEff>(wave ? kEffWave : kEffBubbleWave), 0, skill.Damage,
                                 skill.PercentDamage, wave ? kTagWave : kTagBubbleWave, kSweepStart,
                                 kSweepZOrder, wave ? 2.0f : 1.0f});
    if (!m_pSweep) {
        return;
    }
    m_pSweep->PlayAnim(true);
    // The wave covers 500 units in its 5 seconds and the bubble 300, so they move at 100 and 60
    // units per second.
    const eng::Vec2 end(wave ? 86 : 286, kSweepStart.y);
    m_pSweep->runAction(eng::MoveTo::create(kSweepSeconds, end));
    HeroEffects::RemoveAfter(m_pSweep.get(), kSweepSeconds);
}

void GGUnitYou::EndSweep() {
    // This only drops the reference held here; the sprite leaves the layer through the RemoveAfter
    // set up in StartSweep.
    m_pSweep = nullptr;
}

void GGUnitYou::onFinishObjAnim(eng::Node* node) {
    if (auto* trap = dynamic_cast<GGObjectBombTrap*>(node)) {
        const int id = trap->GetID();
        // The pointer is compared as well as the ID, so a trap from an earlier throw cannot empty
        // a slot that now holds a newer one.
        if (id >= 0 && id < kTrapCount && m_pTraps[id] == trap) {
            m_pTraps[id] = nullptr;
        }
        bool none = true;
        for (GGObjectBombTrap* held : m_pTraps) {
            none = none && !held;
        }
        // The flag lets the skill end once per throw; later reports with all slots empty pass by.
        if (none && !m_bNoTraps) {
            m_bActive = false;
            m_fTick = 0;
            m_bNoTraps = true;
            SkillBtnEnable();
        }
    }
    GGUnit::onFinishObjAnim(node);
}

void GGUnitYou::UpdateStrike(float dt) {
    const ListSkillData& skill = *m_pSkillData;
    m_fElapsed += dt;
    m_fTick += dt;
    if (m_fTick >= skill.DamageInterval) {
        // Subtracting keeps the remainder: with an interval of 0.5, a tick of 0.7 strikes and
        // leaves 0.2. At most one strike happens per update, however long the frame.
        m_fTick -= skill.DamageInterval;
        GGUnitManager::sharedUnitManager()->DamageEnemyByYou(m_pSkillData, GetCharType());
    }
    if (m_fElapsed >= skill.DamageDuration) {
        m_fElapsed = 0;
        m_fTick = 0;
        m_bActive = false;
        // Type 1 loops its attack animation, so it has to be sent back to idle here; type 3 played
        // its animation once.
        if (SkillType() == 1) {
            ChangeAnim(kAnimState_Idle, false);
        }
        SkillBtnEnable();
    }
}

void GGUnitYou::UpdateSweep(float dt) {
    const ListSkillData& skill = *m_pSkillData;
    m_fElapsed += dt;
    m_fTick += dt;
    // Unlike the strikes, the tick is not primed, so the first hit comes one interval after the
    // sweep starts.
    if (m_fTick >= skill.DamageInterval && m_pSweep) {
        m_fTick -= skill.DamageInterval;
        GGUnitManager* units = GGUnitManager::sharedUnitManager();
        if (SkillType() == 4) {
            units->CollisionUnit(m_pSweep.get(), true);
        } else {
            stDeBuff bind;
            bind.source = this;
            bind.type = kBuffType_Restraint;
            bind.value = 0;
            // For the bubble, DamageDuration is how long the bind lasts; the sweep itself is timed
            // by kSweepSeconds.
            bind.duration = skill.DamageDuration;
            units->CollisionUnitWithDeBuff(m_pSweep.get(), bind, true);
        }
    }
    if (m_fElapsed >= kSweepSeconds) {
        m_fElapsed = 0;
        m_fTick = 0;
        m_bActive = false;
        EndSweep();
        SkillBtnEnable();
    }
}

void GGUnitYou::update(float dt) {
    if (m_bActive && m_pSkillData) {
        switch (SkillType()) {
        case 1:
        case 3:
            UpdateStrike(dt);
            break;
        case 4:
        case 5:
            UpdateSweep(dt);
            break;
        default:
            break;
        }
    }
    GGUnit::update(dt);
}
