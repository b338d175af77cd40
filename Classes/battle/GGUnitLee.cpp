/*
 * Runs the castle hero's five skills, picked by the character kind. Attack starts one: types 1, 2
 * and 4 switch modes on the cannon at once, type 3 first plays a launcher effect whose end
 * callback opens the firing stage, and type 5 prepares a volley of arrows. While m_bActive is set,
 * update counts m_fTimeLeft down, and whenever m_fTick reaches the skill's interval it lets types
 * 3 and 5 shoot. EndSkill then undoes the cannon's modes and gives the button back. Effects report
 * back through onFinishEffAnim, which tells them apart by node tag.
 */
#include "battle/GGUnitLee.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseSine.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/BuffType.h"
#include "battle/EffAnim.h"
#include "battle/EffAnimTrace.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "battle/HeroEffects.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

#include <cmath>

namespace {

constexpr int kEffMissile = 32;
constexpr int kEffArrow = 38;
constexpr int kEffArrowBurst = 23;
constexpr int kEffLauncherA = 63;
constexpr int kEffLauncherB = 64;
constexpr int kTagArrowBurst = 164;
constexpr int kFxZOrder = 51;
constexpr int kArrowZOrder = 48;
constexpr float kLauncherASeconds = 0.65f;
// Runs 0.1 s longer than kMissileTime, so the second launcher is still on screen when the last
// missile can leave.
constexpr float kLauncherBSeconds = 1.6f;
constexpr float kMissileTime = 1.5f;
constexpr float kArrowDrift = 200;
// The height of an arrow's fall, from y 780 down to y 125. It must follow those two values in
// AttackType4, because the arrow's tilt is worked out from it.
constexpr float kArrowFall = 655;
constexpr float kArrowFallSeconds = 0.5f;
constexpr double kPi = 3.14159265358979323846;

// Null when no battle layer is found or when the layer is not a PlayScene, so callers have to test
// the result.
PlayScene* BattleLayer() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

GGUnitKim* Cannon() {
    PlayScene* layer = BattleLayer();
    return layer ? layer->cannon : nullptr;
}

// Without a cannon the effects are placed at the origin instead of being dropped.
eng::Vec2 CannonAt() {
    GGUnitKim* cannon = Cannon();
    return cannon ? cannon->getPosition() : eng::Vec2(0, 0);
}

} // namespace

bool GGUnitLee::init() {
    if (!GGUnit::init()) {
        return false;
    }
    SetShowHPBar(false);
    return true;
}

void GGUnitLee::destroy() {
    GGUnit::destroy();
}

void GGUnitLee::ChangeAnim(_kAnimState state, bool loop) {
    GGUnit::ChangeAnim(state, loop);
}

// Yields 1 to 5 for the skill characters, as their kinds directly follow kAnimChar_Lee. Other
// values end in the default branch of Attack.
int GGUnitLee::SkillType() const {
    return GetCharType() - kAnimChar_Lee;
}

void GGUnitLee::SkillBtnEnable() {
    if (PlayScene* layer = BattleLayer()) {
        layer->SkillBtnEnable(this);
    }
    HeroEffects::StopSound(m_nSecondSound);
}

// Starts the skill and leaves the rest to update. Without skill data, or outside play, it changes
// nothing, so no sound or mode is left running.
void GGUnitLee::Attack() {
    if (GGGameData::sharedGameData()->PlayState != kPlayState_Play || !m_pSkillData) {
        return;
    }
    const ListSkillData& skill = *m_pSkillData;
    const int type = SkillType();
    GGUnitKim* cannon = Cannon();
    // Type 3 stays inactive while the first launcher plays; LaunchSecondStage sets its time and
    // activates it. Activating it here would let update fire missiles before the launcher is
    // ready.
    if (type != 3) {
        m_bActive = true;
        m_fTimeLeft = skill.DamageDuration;
    }
    switch (type) {
    case 1:
        m_nSecondSound = HeroEffects::PlaySound(112, true);
        HeroEffects::PlaySound(31);
        ChangeAnim(kAnimState_Attack_a, true);
        if (cannon) {
            // The buff lasts exactly as long as the skill, so it needs no removal in EndSkill,
            // which only resets the modes and the ball value.
            stBuff heal;
            heal.source = this;
            heal.type = kBuffType_OverTime;
            heal.value = skill.Heal;
            heal.duration = skill.DamageDuration;
            heal.interval = skill.DamageInterval;
            cannon->AddBuff(heal);
        }
        break;
    case 2:
        m_nSecondSound = HeroEffects::PlaySound(110, true);
        ChangeAnim(kAnimState_Attack_a, true);
        if (cannon) {
            cannon->SetMultiple(true, m_fTimeLeft);
        }
        break;
    case 3:
        HeroEffects::PlaySound(115);
        ChangeAnim(kAnimState_Attack_a, false);
        m_nShotsLeft = kMissiles;
        if (EffAnim* launcher = HeroEffects::Add(
                {static_cast<_kAnimEff>(kEffLauncherA), 0, 0, 0, kTagLauncherA, CannonAt(), kFxZOrder, 1})) {
            HeroEffects::PlayOnceFor(launcher, kLauncherASeconds,
                                     eng::CallbackAction::create(this, &GGUnitLee::onFinishEffAnim));
        }
        break;
    case 4:
        m_nSecondSound = HeroEffects::PlaySound(113, true);
        HeroEffects::PlaySound(32);
        ChangeAnim(kAnimState_Attack_a, true);
        if (cannon) {
            cannon->SetOverClock(true);
            cannon->SetTuning(true, m_fTimeLeft);
        }
        break;
    case 5:
        // Holds the number of arrows in one volley. AttackType4 takes one off per arrow and update
        // one more, so 10 goes to 0 and then to -1, and the test for zero or more in update stops
        // a second volley.
        m_nShotsLeft = skill.DamageRepeat;
        HeroEffects::PlaySound(114);
        ChangeAnim(kAnimState_Attack, true);
        break;
    default:
        // Takes back the activation made before the switch, so an unknown type never reaches
        // EndSkill.
        m_bActive = false;
        return;
    }
    // DamageWeight is a percentage and the cannon's normal ball value is 1. Types 3 and 5 do their
    // own damage and leave the cannon's balls alone.
    if (cannon && (type == 1 || type == 2 || type == 4)) {
        cannon->SetBallValue(skill.DamageWeight / 100);
    }
}

// Chains the closing poses: Attack_a leads to Attack_b, and Attack_b to Idle. The Attack pose of
// type 5 is not part of this chain, which is why EndSkill sets Idle for it directly.
void GGUnitLee::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_Attack_a) {
        ChangeAnim(kAnimState_Attack_b, false);
    } else if (state == kAnimState_Attack_b) {
        ChangeAnim(kAnimState_Idle, false);
    } else {
        GGUnit::onFinishAnim(node);
    }
}

// Opens the firing time of type 3. From here update calls AttackType3 at each interval until 1.5 s
// have passed or the shot count drops below zero.
void GGUnitLee::LaunchSecondStage() {
    m_fTimeLeft = kMissileTime;
    m_bActive = true;
    if (EffAnim* launcher = HeroEffects::Add(
            {static_cast<_kAnimEff>(kEffLauncherB), 0, 0, 0, kTagLauncherB, CannonAt(), kFxZOrder, 1})) {
        launcher->PlayAnim(true);
        launcher->runAction(
            eng::Sequence::create(eng::Delay::create(kLauncherBSeconds),
                                  eng::CallbackAction::create(this, &GGUnitLee::onFinishEffAnim)));
    }
}

void GGUnitLee::onFinishEffAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    // Removing the node from its parent can drop its last reference while its own callback is
    // still running, so this one keeps it alive until the method returns.
    const eng::RefPtr<eng::Node> keep(node);
    switch (node->getTag()) {
    case kTagLauncherA:
        node->stopAllActions();
        node->removeFromParent(true);
        LaunchSecondStage();
        break;
    case kTagLauncherB:
        node->stopAllActions();
        node->removeFromParent(true);
        SkillBtnEnable();
        break;
    case kTagArrow:
        ArrowLanded(node);
        break;
    default:
        GGUnit::onFinishEffAnim(node);
        break;
    }
}

void GGUnitLee::AttackType3() {
    EffAnimTrace* missile = EffAnimTrace::create();
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    if (!missile || !layer || !m_pSkillData) {
        return;
    }
    missile->SetInfo(static_cast<_kAnimEff>(kEffMissile), m_nShotsLeft, 0, m_pSkillData->Damage,
                     m_pSkillData->PercentDamage);
    missile->setTag(kTagMissile);
    missile->setPosition(CannonAt());
    // The shot count spreads the missiles: 5 aims at x 500, 4 at x 400, down to x 100, all at y
    // 450. The count 0 still fires, with the origin as its target.
    missile->SetTargetPos(m_nShotsLeft > 0 ? eng::Vec2(100.0f * static_cast<float>(m_nShotsLeft), 450)
                                           : eng::Vec2(0, 0));
    layer->addChild(missile, kFxZOrder, kTagMissile);
    missile->PlayAnim(true);
    HeroEffects::PlaySound(30);
}

void GGUnitLee::AttackType4() {
    PlayScene* layer = BattleLayer();
    if (GGGameData::sharedGameData()->PlayState != kPlayState_Play || !layer || !m_pSkillData) {
        return;
    }
    const ListSkillData& skill = *m_pSkillData;
    // The tilt of the flight path from the vertical: 200 across and 655 down give about 17
    // degrees, so the arrow is turned by about -73 and points along its path.
    const float a = static_cast<float>(std::atan2(kArrowDrift, kArrowFall) * 180 / kPi);
    // A duration under 0.1 s leaves no room for a wait (and no divisor).
    const long waitSteps = static_cast<long>(skill.DamageDuration * 10);
    for (int i = 0; i < skill.DamageRepeat; ++i) {
        // Start points run from x 232 to 951. Each arrow drifts 200 to the left, so they land
        // between x 32 and 751.
        const eng::Vec2 from(232 + static_cast<float>(eng::Random::next() % 720), 780);
        EffAnim* arrow = HeroEffects::Add({static_cast<_kAnimEff>(kEffArrow), i, skill.Damage,
                                           skill.PercentDamage, kTagArrow, from, kArrowZOrder, 1});
        // Counted before the null test, so an arrow that could not be created still uses up its
        // shot and the volley cannot repeat.
        m_nShotsLeft -= 1;
        if (!arrow) {
            continue;
        }
        arrow->SetMultiHit(true);
        arrow->SetAllienceWeapon(true);
        arrow->setRotation(-(90 - a));
        layer->AddAllienceWeapon(arrow);
        arrow->PlayAnim(true);
        // Scatters the arrows over the skill's duration in steps of 0.1 s. A duration of 2 s gives
        // 20 steps, so the waits run from 0 to 1.9 s.
        const long steps = waitSteps > 0 ? static_cast<long>(eng::Random::next() % waitSteps) : 0;
        arrow->runAction(
            eng::Sequence::create(eng::Delay::create(static_cast<float>(steps) * 0.1f),
                                  eng::EaseSineIn::create(eng::MoveTo::create(
                                      kArrowFallSeconds, eng::Vec2(from.x - kArrowDrift, 125))),
                                  eng::CallbackAction::create(this, &GGUnitLee::onFinishEffAnim)));
    }
    HeroEffects::PlaySound(25);
}

void GGUnitLee::ArrowLanded(eng::Node* arrow) {
    // Read before the arrow is removed, because the burst appears where it landed.
    const eng::Vec2 at = arrow->getPosition();
    if (EffBattleLayer* layer = EffBattleLayer::Find()) {
        // The layer must forget the weapon before the node goes, or its list would keep a pointer
        // to an arrow that may be gone.
        if (auto* weapon = dynamic_cast<EffAnim*>(arrow)) {
            layer->RemoveAllienceWeapon(weapon);
        }
    }
    arrow->stopAllActions();
    arrow->removeFromParent(true);
    GGStageManager::sharedStageManager()->EarthQuake(1, 3, 3);
    if (EffAnim* burst = HeroEffects::Add(
            {static_cast<_kAnimEff>(kEffArrowBurst), 0, 0, 0, kTagArrowBurst, at, kArrowZOrder, 1})) {
        burst->PlayAnim(false);
    }
    HeroEffects::PlaySound(39);
}

void GGUnitLee::EndSkill() {
    m_fTick = 0;
    m_bActive = false;
    SkillBtnEnable();
    // All modes are reset whatever the type was, so the cannon is back to single, normal balls at
    // its normal rate after each skill.
    if (GGUnitKim* cannon = Cannon()) {
        cannon->SetOverClock(false);
        cannon->SetTuning(false, 0);
        cannon->SetMultiple(false, 0);
        cannon->SetBallValue(1.0f);
    }
    const int type = SkillType();
    if (type == 5) {
        ChangeAnim(kAnimState_Idle, false);
        SkillBtnEnable();
        return;
    }
    ChangeAnim(kAnimState_Attack_b, false);
    if (type != 3) {
        HeroEffects::PlaySound(111);
    }
}

void GGUnitLee::update(float dt) {
    if (m_bActive && m_pSkillData) {
        m_fTimeLeft -= dt;
        // Expiry is tested before the tick, so no shot leaves in the update that ends the skill.
        if (m_fTimeLeft < 0) {
            EndSkill();
        } else if (m_fTick >= m_pSkillData->DamageInterval) {
            // The overshoot is dropped, not carried over: with an interval of 0.25 s and updates
            // of 0.1 s, shots come every 0.3 s.
            m_fTick = 0;
            if (m_nShotsLeft >= 0) {
                const int type = SkillType();
                if (type == 3) {
                    AttackType3();
                } else if (type == 5) {
                    AttackType4();
                }
                m_nShotsLeft -= 1;
            }
        }
    }
    // Runs on between skills too, so after a long enough idle time the first shot comes at the
    // first active update instead of one interval later.
    m_fTick += dt;
    GGUnit::update(dt);
}
