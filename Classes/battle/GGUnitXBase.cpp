/*
 * Gives X-Man units of both sides their lifetime, the steps of their attack cycle and their weapon
 * launch. update runs down the ally's life or the enemy's stay time; at the end it sets the ended
 * phase and starts the disappear animation, whose end marks the unit for removal. The phase word
 * decides which step of the cycle runs, while the wait and burst steps work on timers and counters
 * that the caller owns and passes by pointer. Weapons are made first, placed by the caller and
 * then launched, and they come back to onFinishEffAnim when their flight is over.
 */
#include "battle/GGUnitXBase.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGGauge.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "data/XManMixInfo.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWeaponValueBase = 6000;
const eng::Vec2 kCannonAimOffset(60, 0);

// The modes in which a killed X-Man never shows its card.
bool IsCardlessMode(int mode) {
    return mode == kStageKind_Extreme || mode == kStageKind_Event || mode == kStageKind_Training ||
           mode == kStageKind_Combo;
}

// Needs no unit, so a thumbnail can finish its run after the X-Man that left it has gone.
void RemoveNode(eng::Node* node) {
    if (node) {
        node->removeFromParent(true);
    }
}

} // namespace

bool GGUnitXBase::init() {
    if (!GGUnit::init()) {
        return false;
    }
    m_bAlliance = false;
    m_fStayTime = kDefaultStayTime;
    return true;
}

void GGUnitXBase::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnit::SetInfo(kind, id, hp, ap, speed);
    if (m_pEnemyData) {
        m_fStayTime = m_pEnemyData->DisappearTime;
    }
}

void GGUnitXBase::update(float dt) {
    if (m_bAlliance) {
        if (GetAnimState() == kAnimState_XmanDie || m_nPhase == kPhaseEnded) {
            return;
        }
        // An ally without an enemy row, or with a Stamina of 0 or less, is not timed and does not
        // run out here.
        if (m_fLife > 0 && m_pEnemyData && m_pEnemyData->Stamina > 0) {
            // The life is a timer here; it is lowered directly, as SetLife would play a death this
            // unit has no animation for.
            m_fLife -= dt;
            // Ends at 0 too: a timer that lands on 0 exactly would otherwise stop there for good.
            if (m_fLife <= 0) {
                HideHPGauge();
                // Set before the animation changes, because onFinishAnim removes the unit only if
                // the phase is ended when disappear finishes. It also makes the following frames
                // return at the top, before the unit base's update.
                m_nPhase = kPhaseEnded;
                ChangeAnim(kAnimState_XmanDisappear, false);
            }
        }
        if (m_pHPBar) {
            m_pHPBar->setValue(m_fLife);
        }
    } else {
        if (m_nPhase == kPhaseEnded) {
            return;
        }
        m_fStayTime -= dt;
        // A stay time of exactly 0 still gets one more frame.
        if (m_fStayTime < 0) {
            m_nPhase = kPhaseEnded;
            ChangeAnim(kAnimState_XmanDisappear, false);
        }
    }
    GGUnit::update(dt);
}

void GGUnitXBase::ChangeAnim(_kAnimState state, bool loop) {
    // Asked before the base changes the state, so that it sees the unit as it was until now. A
    // unit that is already dead leaves no second card.
    if (state == kAnimState_XmanDie && !m_bAlliance && !IsDead()) {
        ShowCardThumbnail();
    }
    GGUnit::ChangeAnim(state, loop);
    if (m_bAlliance) {
        setFlippedX(true);
    }
}

void GGUnitXBase::ShowCardThumbnail() {
    GGGameData* data = GGGameData::sharedGameData();
    const _kAnimChar kind = GetCharType();
    // The thumbnail becomes a child of the unit's parent, so without a parent there is nowhere to
    // show it.
    if (IsCardlessMode(data->StageKind) || data->IsOwnedXmanByAnimchar(kind) || !m_pEnemyData ||
        !getParent()) {
        return;
    }
    const int allianceIndex =
        GGGameData::ConvertEnemyXmanIndexToAllianceXmanIndex(static_cast<int>(m_pEnemyData->Index));
    const XManMixInfo* mix = data->GetXManMixInfo(allianceIndex, 1);
    // Only a mix row with a NormalSuccessRate of 0 lets the card appear; a missing row or another
    // rate ends it here.
    if (!mix || mix->NormalSuccessRate != 0) {
        return;
    }
    char frame[40];
    // Slot 7 gives xman_thumb_07_a.png, 19 characters; snprintf would cut a name too long for the
    // buffer.
    std::snprintf(frame, sizeof frame, "xman_thumb_%02d_a.png", GGGameData::GetXmanSlotNumByAnimchar(kind));
    eng::Sprite* thumb = eng::Sprite::createWithSpriteFrameName(frame);
    if (!thumb) {
        GGCommonUtil::LOG("GGUnitXBase: no card thumbnail %s", frame);
        return;
    }
    thumb->setPosition(getPosition() + eng::Vec2(0, getContentSize().height));
    thumb->setScale(0.5f);
    getParent()->addChild(thumb, getZOrder());
    // This sequence and the next run side by side and both take 1.5 seconds: 0.15 + 0.15 + 1.2
    // here, 0.3 + 1.2 there. The removal sits at the end of this one, so a time changed in one
    // needs the same change in the other, or the card vanishes in the middle of its fade.
    thumb->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.3f),
                                           eng::ScaleTo::create(0.15f, 1.0f), eng::Delay::create(1.2f),
                                           eng::CallbackAction::create(RemoveNode)));
    thumb->runAction(eng::Sequence::create(
        eng::Delay::create(0.3f),
        eng::Spawn::create(eng::FadeOut::create(1.2f), eng::MoveBy::create(1.2f, eng::Vec2(0, 50)))));
}

void GGUnitXBase::onFinishAnim(eng::Node* node) {
    GGUnit::onFinishAnim(node);
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_XmanAppear) {
        ChangeAnim(kAnimState_XmanIdle, false);
    } else if (state == kAnimState_XmanDisappear && m_nPhase == kPhaseEnded) {
        SetRemove(true);
    }
}

std::string GGUnitXBase::describe() const {
    return "GGUnitXBase";
}

// --- shared steps of the X-Man classes ---

bool GGUnitXBase::IsPlaying() {
    return GGGameData::sharedGameData()->PlayState == kPlayState_Play;
}

void GGUnitXBase::PlayXmanSound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Xman, index, false);
}

void GGUnitXBase::StartXmanLoopSound(int index) {
    StartLoopSound(kSoundEffCategory_Xman, index);
}

void GGUnitXBase::StartBattleLoopSound(int index) {
    StartLoopSound(kSoundEffCategory_Play, index);
}

void GGUnitXBase::StartLoopSound(_kSoundEffCategory category, int index) {
    // There is one field for the looping sound's id; without this stop the earlier loop could no
    // longer be reached.
    StopXmanLoopSound();
    m_nSecondSound = GGSoundManager::sharedSoundManager()->PlayEff(category, index, true);
}

void GGUnitXBase::StopXmanLoopSound() {
    if (m_nSecondSound) {
        GGSoundManager::sharedSoundManager()->StopEff(m_nSecondSound);
        // An id of 0 means no loop is running, so a second stop does nothing.
        m_nSecondSound = 0;
    }
}

void GGUnitXBase::HideHPGauge() {
    if (m_pHPBar) {
        m_pHPBar->setVisible(false);
    }
}

void GGUnitXBase::EndCycle(_kAnimState state, int dieSound) {
    StopXmanLoopSound();
    HideHPGauge();
    m_nPhase = kPhaseEnded;
    // A unit that is already dead goes through the other steps but does not play the sound again.
    if (state == kAnimState_XmanDie && !IsDead()) {
        PlayXmanSound(dieSound);
    }
}

const ListSkillData& GGUnitXBase::Skill() const {
    // Static, so the returned reference stays valid for a unit without a row.
    static const ListSkillData none;
    return m_pSkillData ? *m_pSkillData : none;
}

bool GGUnitXBase::WaitCountingUp(float dt, float* wait) const {
    *wait += dt;
    if (*wait < Skill().DamageDelay) {
        return false;
    }
    *wait -= Skill().DamageDelay;
    return true;
}

// Unlike the upward count, this one drops the overshoot: with a delay of 2, a wait of 0.1 less a
// dt of 0.2 gives -0.1 and is set to 2 again. A wait of exactly 0 is not over yet.
bool GGUnitXBase::WaitCountingDown(float dt, float* wait) const {
    *wait -= dt;
    if (*wait >= 0) {
        return false;
    }
    *wait = Skill().DamageDelay;
    return true;
}

bool GGUnitXBase::BurstStep(float dt, float* shotTimer, int* shotsLeft) {
    *shotTimer += dt;
    if (*shotTimer < Skill().DamageInterval) {
        return false;
    }
    *shotTimer = 0;
    // With 3 shots left the count goes 2, 1, 0. On the third the unit is already idle and the
    // count reloaded when true is returned, so the caller fires the last shot after the change of
    // animation.
    if (--*shotsLeft <= 0) {
        ChangeAnim(kAnimState_XmanIdle, false);
        *shotsLeft = Skill().DamageRepeat;
    }
    return true;
}

bool GGUnitXBase::IdleWait(float dt, float* wait, Count count) {
    if (m_nPhase != kPhaseWait) {
        return false;
    }
    // The phase is not touched here. The class has to move it on itself, and until it does the
    // wait keeps counting, even during attack_a.
    if (count == Count::kUp ? WaitCountingUp(dt, wait) : WaitCountingDown(dt, wait)) {
        ChangeAnim(kAnimState_XmanAttack_a, false);
    }
    return true;
}

bool GGUnitXBase::BurstShotDue(float dt, float* wait, float* shotTimer, int* shotsLeft) {
    // The order matters: the burst timer must stand still while the unit waits and in phases other
    // than the attack.
    return !IdleWait(dt, wait, Count::kUp) && m_nPhase == kPhaseAttack && BurstStep(dt, shotTimer, shotsLeft);
}

void GGUnitXBase::FinishCycleAnim(eng::Node* node, bool loopAttack) {
    switch (GetAnimState()) {
    case kAnimState_XmanAppear:
        ChangeAnim(kAnimState_XmanAttack_a, false);
        break;
    case kAnimState_XmanAttack_a:
        ChangeAnim(kAnimState_XmanAttack_b, loopAttack);
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        // Named with its class so that the call reaches the base step and not the override that
        // called this method, which would recurse without end.
        GGUnitXBase::onFinishAnim(node);
        break;
    }
}

void GGUnitXBase::FinishAttackAnim(eng::Node* node, const std::function<void()>& attackEnded) {
    switch (GetAnimState()) {
    case kAnimState_XmanAppear:
        ChangeAnim(kAnimState_XmanAttack_a, false);
        break;
    case kAnimState_XmanAttack_a:
        attackEnded();
        break;
    default:
        break;
    }
    // After appear the state is already attack_a, so the base step no longer sees appear and does
    // not send the unit to idle.
    GGUnitXBase::onFinishAnim(node);
}

EffAnim* GGUnitXBase::MakeWeapon(int effect, int tag) {
    return MakeWeapon(effect, tag, Skill().Damage);
}

EffAnim* GGUnitXBase::MakeWeapon(int effect, int tag, float damage) {
    EffAnim* weapon = EffAnim::create();
    if (!weapon) {
        GGCommonUtil::LOG("%s: no weapon effect %d", describe().c_str(), effect);
        return nullptr;
    }
    weapon->SetInfo(static_cast<_kAnimEff>(effect), kWeaponValueBase + tag, damage, Skill().PercentDamage);
    weapon->setTag(tag);
    weapon->PlayAnim(true);
    return weapon;
}

bool GGUnitXBase::LaunchWeapon(EffAnim* weapon, eng::Node* parent, int zOrder,
                               eng::FiniteTimeAction* flight) {
    // Checked before anything is touched: on false the weapon is neither on the field nor known to
    // the battle.
    if (!weapon || !parent || !flight) {
        return false;
    }
    parent->addChild(weapon, zOrder);
    // Without a battle layer of this type the weapon still flies and comes back, but it is not
    // registered for hits.
    PlayScene* battle = dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
    if (m_bAlliance) {
        weapon->SetAllienceWeapon(true);
        if (battle) {
            // The battle layer resolves its allied weapons against the units each frame.
            battle->AddAllienceWeapon(weapon);
        }
    } else if (battle) {
        battle->RegisterEnemyFire(weapon);
    }
    // The call-back holds this unit, so a weapon in flight never calls a unit that has gone.
    weapon->runAction(
        eng::Sequence::create(flight, eng::CallbackAction::create(this, &GGUnitXBase::onFinishEffAnim)));
    return true;
}

// From (100, 100) to (0, 0) the angle a is about 45.02, which gives 134.98 for the ally and
// -225.02 for the enemy. The two differ by a full turn and so show the same direction.
float GGUnitXBase::AimRotation(const eng::Vec2& start, const eng::Vec2& target) const {
    const eng::Vec2 d = start - target;
    const float a = std::atan2(d.y, d.x) * 180 / 3.14f;
    return m_bAlliance ? 180 - a : -180 - a;
}

eng::Vec2 GGUnitXBase::CannonAim() {
    return GGGameData::sharedGameData()->m_CannonPos + kCannonAimOffset;
}

GGUnitXBase::Pick GGUnitXBase::PickTarget(const char* who, eng::Vec2* target) const {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    const int first = units->GetFirstGenerateID();
    const int last = units->GetLastGenerateID();
    if (last <= first) {
        GGCommonUtil::LOG("%s::Attack() %d, %d", who, first, last);
        return Pick::kNoIds;
    }
    // The last id itself is not drawn: with first 10 and last 14, a random 7 gives 7 % 4 = 3 and
    // so id 13. The search from that id can still find nothing.
    const int id = first + static_cast<int>(eng::Random::next() % (last - first));
    GGUnit* found = units->FindTargetUnit(id);
    if (!found) {
        return Pick::kNone;
    }
    *target = found->getPosition();
    return Pick::kUnit;
}

GGUnitXBase::Pick GGUnitXBase::AimTarget(const char* who, const eng::Vec2& fallback,
                                         eng::Vec2* target) const {
    if (!m_bAlliance) {
        *target = CannonAim();
        return Pick::kUnit;
    }
    *target = fallback;
    // PickTarget writes the target only when it finds a unit, so the fallback has to be stored
    // before this call.
    return PickTarget(who, target);
}
