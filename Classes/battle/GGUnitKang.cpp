/*
 * Plays five skills through one pair of animations, Attack_a for the wind-up and Attack_b for what
 * follows. Attack starts a cast, the end of Attack_a runs the skill's own step in OnAttackAEnd,
 * and the end of Attack_b returns to idle. update repeats volleys, strikes or charge hits on one
 * shared timer. The skill button is given back at the end of Attack_b, after the last rock
 * explosion or when the barrier goes. Rocks and the barrier live on the battle layer and report
 * back through the finish callbacks.
 */
#include "battle/GGUnitKang.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGObjectBarrier.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/HeroEffects.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffQuake = 29;
constexpr int kEffStrike = 30;
constexpr int kEffRock = 33;
constexpr int kEffRockBurst = 34;
constexpr int kFxZOrder = 51;
constexpr int kChargeZOrder = 20;
constexpr int kHomeZOrder = 11;
constexpr float kChargeDistance = 300;
constexpr float kBurstSeconds = 0.4f;
constexpr int kBarrierId = 5217;
const eng::Vec2 kBarrierAt(538, 160);
const eng::Vec2 kQuakeFxAt(731, 390);
const float kRockColumns[3] = {150, 350, 550};

PlayScene* BattleLayer() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

long Roll(long n) {
    return n > 0 ? eng::Random::next() % n : 0;
}

void Quake(float seconds) {
    GGStageManager::sharedStageManager()->EarthQuake(seconds, 3, 3);
}

} // namespace

bool GGUnitKang::init() {
    if (!GGUnit::init()) {
        return false;
    }
    SetShowHPBar(false);
    return true;
}

void GGUnitKang::destroy() {
    GGUnit::destroy();
}

int GGUnitKang::SkillType() const {
    // The types are consecutive characters, so with type 1 at 24, character 26 gives type 3.
    return GetCharType() - kAnimChar_Kang;
}

int GGUnitKang::GetExplosionsPerCast() const {
    // The volley at the end of Attack_a comes on top of the repeats: a DamageRepeat of 2 gives 6 x
    // 3 = 18 explosions. Without skill data one volley counts.
    return m_pSkillData ? kRocksPerVolley * (m_pSkillData->DamageRepeat + 1) : kRocksPerVolley;
}

void GGUnitKang::GiveButtonBack() {
    if (PlayScene* layer = BattleLayer()) {
        layer->SkillBtnEnable(this);
    }
}

void GGUnitKang::Attack() {
    if (GGGameData::sharedGameData()->PlayState != kPlayState_Play || !m_pSkillData) {
        return;
    }
    switch (SkillType()) {
    case 1:
        // The count runs per cast, so a cast cut short never carries into the next one.
        m_nExplosions = 0;
        // Stays set until the last explosion is counted in onFinishEffAnim; while it is set, the
        // end of Attack_b does not give the button back.
        m_bRocksFalling = true;
        ChangeAnim(kAnimState_Attack_a, false);
        break;
    case 4:
        if (m_pBarrier) {
            return;
        }
        ChangeAnim(kAnimState_Attack_a, false);
        break;
    case 5:
        HeroEffects::PlaySound(100);
        ChangeAnim(kAnimState_Attack_a, false);
        if (EffAnim* fx = HeroEffects::Add(
                {static_cast<_kAnimEff>(kEffQuake), 0, 0, 0, kTagQuakeFx, kQuakeFxAt, kFxZOrder, 2})) {
            fx->PlayAnim(false);
        }
        break;
    default:
        ChangeAnim(kAnimState_Attack_a, false);
        break;
    }
}

void GGUnitKang::ChangeAnim(_kAnimState state, bool loop) {
    GGUnit::ChangeAnim(state, loop);
    const int type = SkillType();
    if (state == kAnimState_Attack_a && type == 2) {
        HeroEffects::PlaySound(99);
    } else if (state == kAnimState_Idle && type == 3) {
        // The charge raised him to 20 on the layer; a return to idle puts type 3 back at 11.
        if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
            layer->ReorderZSort(this, kHomeZOrder);
        }
    }
}

void GGUnitKang::OnAttackAEnd() {
    // The skill data must be set; onFinishAnim checks it before calling.
    const ListSkillData& skill = *m_pSkillData;
    switch (SkillType()) {
    case 1:
        m_nStrikesLeft = skill.DamageRepeat;
        // Loading the timer with a full interval makes the second volley, if there is one, due at
        // the next update after this first one.
        m_fSkillTimer = skill.DamageInterval;
        AttackType5();
        Quake(2);
        HeroEffects::PlaySound(103);
        break;
    case 2:
        Quake(1);
        GGStageManager::sharedStageManager()->Blink(0.2f, 1);
        GGUnitManager::sharedUnitManager()->KnockbackEnemy(nullptr, m_pSkillData);
        break;
    case 3:
        m_nSecondSound = HeroEffects::PlaySound(102, true);
        ChangeAnim(kAnimState_Attack_b, true);
        if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
            layer->ReorderZSort(this, kChargeZOrder);
        }
        // 300 points left and back take 2 s, and the callback then enters onFinishAnim in
        // Attack_b, which ends the cast. The return below skips the shared ChangeAnim, which would
        // ask for Attack_b again without the loop.
        runAction(eng::Sequence::create(eng::MoveBy::create(1, eng::Vec2(-kChargeDistance, 0)),
                                        eng::MoveBy::create(1, eng::Vec2(kChargeDistance, 0)),
                                        eng::CallbackAction::create(this, &GGUnitKang::onFinishAnim)));
        return;
    case 4:
        if (GGObjectBarrier* barrier = GGObjectBarrier::create()) {
            // A plain pointer that does not clear itself when the barrier leaves the layer;
            // onFinishObjAnim sets it to null, and until then Attack starts no second barrier.
            m_pBarrier = barrier;
            barrier->SetInfo(kAnimObj_Barrier, kBarrierId, this, 0, 0, 0);
            barrier->setTag(GGObject::kTagBarrier);
            barrier->SetSkillData(m_pSkillData);
            barrier->setPosition(kBarrierAt);
            barrier->setScale(2);
            if (eng::Node* layer = EffBattleLayer::FindLayerNode()) {
                layer->addChild(barrier, kChargeZOrder);
            }
            barrier->ChangeAnim(kAnimState_ObjMove, false);
        }
        HeroEffects::PlaySound(101);
        HeroEffects::PlaySound(36);
        break;
    case 5:
        m_nStrikesLeft = skill.DamageRepeat;
        m_fSkillTimer -= skill.DamageInterval;
        Quake(1.3f);
        break;
    default:
        break;
    }
    ChangeAnim(kAnimState_Attack_b, false);
}

void GGUnitKang::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_Attack_a && m_pSkillData) {
        OnAttackAEnd();
    } else if (state == kAnimState_Attack_b) {
        ChangeAnim(kAnimState_Idle, false);
        // The button only comes back to an idle Kang: rocks that all ended before his own end did not
        // give it, so he does now.
        if (SkillType() != 1 || !m_bRocksFalling) {
            GiveButtonBack();
            HeroEffects::StopSound(m_nSecondSound);
        }
    } else {
        GGUnit::onFinishAnim(node);
    }
}

void GGUnitKang::AttackType5() {
    if (!m_pSkillData) {
        return;
    }
    const ListSkillData& skill = *m_pSkillData;
    for (int i = 0; i < kRocksPerVolley; ++i) {
        // Each of the three columns gets two rocks, shifted by 0 to 99: rock 4 uses column 350 and
        // lands between 350 and 449. The end point has the same x, so it falls straight.
        const float x = kRockColumns[i % 3] + static_cast<float>(Roll(100));
        EffAnim* rock = HeroEffects::Add({static_cast<_kAnimEff>(kEffRock), i, skill.Damage,
                                          skill.PercentDamage, kTagRock, eng::Vec2(x, 700), kFxZOrder, 1});
        if (!rock) {
            continue;
        }
        rock->PlayAnim(true);
        const float fall = 0.1f + static_cast<float>(Roll(10)) * 0.1f;
        rock->runAction(
            eng::Sequence::create(eng::MoveTo::create(fall, eng::Vec2(x, 120)),
                                  eng::CallbackAction::create(this, &GGUnitKang::onFinishEffAnim)));
    }
    HeroEffects::PlaySound(26);
}

void GGUnitKang::RockLanded(EffAnim* rock) {
    const int i = rock->GetID();
    EffAnim* burst = HeroEffects::Add({static_cast<_kAnimEff>(kEffRockBurst), i, 0, 0, kTagRockBurst,
                                       rock->getPosition() + eng::Vec2(0, 30), kFxZOrder, 1});
    rock->stopAllActions();
    rock->removeFromParent(true);
    if (!burst) {
        return;
    }
    if (i >= 0 && i < kRocksPerVolley) {
        m_pExplosions[i] = burst;
    }
    GGUnitManager::sharedUnitManager()->KnockbackEnemy(burst, m_pSkillData);
    HeroEffects::PlayOnceFor(burst, kBurstSeconds,
                             eng::CallbackAction::create(this, &GGUnitKang::onFinishEffAnim));
    HeroEffects::PlaySound(27);
}

void GGUnitKang::onFinishEffAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    // Removing the node from its parent may drop the last other reference, so this one keeps it
    // alive until the method returns.
    const eng::RefPtr<eng::Node> keep(node);
    if (node->getTag() == kTagRock) {
        if (auto* rock = dynamic_cast<EffAnim*>(node)) {
            RockLanded(rock);
        }
        return;
    }
    if (node->getTag() != kTagRockBurst) {
        GGUnit::onFinishEffAnim(node);
        return;
    }
    // The slot is cleared before the burst goes, so no entry points at a removed node. A later
    // volley may have put its own burst in the slot, and then nothing matches.
    for (EffAnim*& kept : m_pExplosions) {
        if (kept == node) {
            kept = nullptr;
        }
    }
    node->stopAllActions();
    node->removeFromParent(true);
    // Bursts of all volleys share one count, so the button is given back here only after the last
    // of the cast, not after each volley.
    if (++m_nExplosions >= GetExplosionsPerCast()) {
        m_nExplosions = 0;
        m_bRocksFalling = false;
        GiveButtonBack();
    }
}

void GGUnitKang::onFinishObjAnim(eng::Node* node) {
    if (node && node == m_pBarrier && node->getTag() == GGObject::kTagBarrier) {
        m_pBarrier = nullptr;
        if (SkillType() == 4) {
            ChangeAnim(kAnimState_Idle, false);
            GiveButtonBack();
        }
    }
    GGUnit::onFinishObjAnim(node);
}

void GGUnitKang::Strike() {
    const ListSkillData& skill = *m_pSkillData;
    // Strikes move left by 150: with a DamageRepeat of 3, counts of 3, 2 and 1 give x 590, 440 and
    // 290. update lowers the count after the call, so the first lands at 590.
    const float x = static_cast<float>(m_nStrikesLeft - skill.DamageRepeat) * 150 + 590;
    if (EffAnim* strike =
            HeroEffects::Add({static_cast<_kAnimEff>(kEffStrike), static_cast<int>(skill.Damage), 0, 0,
                              kTagStrike, eng::Vec2(x, 320), kFxZOrder, 2})) {
        strike->PlayAnim(false);
        GGUnitManager::sharedUnitManager()->KnockbackEnemy(strike, m_pSkillData);
    }
}

void GGUnitKang::update(float dt) {
    if (m_pSkillData) {
        const float interval = m_pSkillData->DamageInterval;
        if (m_nStrikesLeft > 0) {
            m_fSkillTimer += dt;
            if (m_fSkillTimer >= interval) {
                m_fSkillTimer = 0;
                if (SkillType() == 1) {
                    AttackType5();
                } else {
                    Strike();
                }
                m_nStrikesLeft -= 1;
            }
        }
        // The charge sets no strike count, so its timer gains each frame once and its hits come a
        // full interval apart, unlike repeated volleys and strikes, which get each frame twice.
        if (SkillType() == 3 && GetAnimState() == kAnimState_Attack_b && m_fSkillTimer >= interval) {
            m_fSkillTimer = 0;
            GGUnitManager::sharedUnitManager()->KnockbackEnemy(this, m_pSkillData);
        }
    }
    // Kept as it always was: the timer gains the frame a second time, so strikes come every half interval.
    m_fSkillTimer += dt;
    GGUnit::update(dt);
}
