/*
 * Runs a battle unit from placement to removal. Each update ages its buffs and debuffs, applies
 * their ticks, ends a knockback whose delay is over, then walks the unit towards the wall. State
 * changes go through ChangeAnim, which loads the frames; a one-shot animation reports back to
 * onFinishAnim, which picks the next state or marks the unit for removal. A death state is final,
 * because ChangeAnim refuses later changes. SetInfo has to come before the first ChangeAnim, since
 * the kind selects frames and sounds. Units share the climb height, score and kill counters in
 * GGGameData, and one layout version.
 */
#include "battle/GGUnit.h"

#include "actions/ActionTint.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGGauge.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitEnemyN.h"
#include "battle/GGUnitManager.h"
#include "battle/UnitBattleLayer.h"
#include "data/GGGameData.h"

namespace {

constexpr int kStartZOrderClimb = 40;
// These effect numbers are cast to _kAnimEff where an EffAnim is set up, so they have to stay in
// step with that enum.
constexpr int kEffDust = 25;
constexpr int kEffBubble = 36;
constexpr int kEffBubbleBurst = 37;
constexpr int kEffConfuse = 58;
constexpr int kBubbleValue = 6175;
constexpr int kBubbleBurstValue = 6176;
// Used twice: AddDeBuff raises the caught unit and its bubble by this much, and the burst is
// placed with the same lift so that it appears where the bubble was.
constexpr float kBubbleLift = 50;
constexpr float kBarGap = 10;
constexpr float kMinHit = 1;
// Life at or below this kills in SetDamage. A unit with 5 life hit for 4.2 is left with 0.8 and
// dies; hit for 4 it keeps 1 and lives.
constexpr float kDeathLife = 0.9f;

long Roll(long n) {
    // The remainder stays below n, so Roll(4) gives at most 3. An n of zero or less yields 0
    // instead of dividing by zero.
    return n > 0 ? eng::Random::next() % n : 0;
}

// Pixels a climber of the kind adds to the pile on the wall.
float ClimbStep(_kAnimChar kind) {
    // ClimbWall adds the result after placing the climber, so it raises the next one. Kinds not
    // listed add nothing, and the next climber lands at the same height.
    switch (kind) {
    case kAnimChar_Enemy_A:
        return 54;
    case kAnimChar_Enemy_B:
        return 83;
    case kAnimChar_Enemy_C:
        return 65;
    case kAnimChar_Enemy_D:
        return 88;
    case kAnimChar_Enemy_E:
        return 39;
    case kAnimChar_Enemy_K:
        return 50;
    case kAnimChar_Enemy_N:
        return 83;
    default:
        return 0;
    }
}

bool IsThrowerOfFire(_kAnimChar kind) {
    // A range test: it depends on B to F being consecutive in the enum, so a kind inserted between
    // them would count as a thrower too.
    return kind >= kAnimChar_Enemy_B && kind <= kAnimChar_Enemy_F;
}

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

bool InPlay() {
    return Data()->PlayState == kPlayState_Play;
}

void PlaySound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

// Upper bound of the throw line's draw on an upper lane, 0 for modes without a throw line.
long UpperLaneRange(int mode, _kUnitPos lane) {
    switch (mode) {
    case kStageKind_Extreme:
    case kStageKind_Event:
    case kStageKind_Training:
    case kStageKind_Combo:
        // Lanes other than the two named take the last figure. The result is the width of the
        // draw, not a position: DefineThrowPos adds 30 to it.
        return lane == 34 ? 120 : lane == 35 ? 270 : 400;
    case 3:
        return lane == 28 ? 120 : lane == 29 ? 270 : 360;
    case 5:
        return lane == 31 ? 240 : lane == 34 ? 170 : 370;
    case kStageKind_LastArea:
        return lane == 37 ? 115 : lane == 38 ? 210 : 360;
    case kStageKind_Door:
        return 200;
    default:
        return 0;
    }
}

} // namespace

unsigned GGUnit::s_layoutVersion = 0;

GGUnit::~GGUnit() {
    // A new unit may take this one's address and list place: the layout has changed all the same.
    ++s_layoutVersion;
    // Inside a destructor the virtual call resolves to this class's destroy(), so a subclass
    // override is not reached from here.
    destroy();
}

bool GGUnit::init() {
    if (!eng::Sprite::init()) {
        return false;
    }
    const std::string track = GGCommonUtil::FilePath_Smart("UI1/Play/sliderTrack_hp_01.png");
    m_pHPBar = GGGauge::create(track, GGCommonUtil::FilePath_Smart("UI1/Play/sliderProgress_hp_01.png"));
    m_pImmortalBar =
        GGGauge::create(track, GGCommonUtil::FilePath_Smart("UI1/Play/sliderProgress_hp_02.png"));
    // Either gauge may be null if its creation failed; the unit then works without it, which is
    // why the bars are tested wherever they are used.
    for (GGGauge* bar : {m_pHPBar, m_pImmortalBar}) {
        if (!bar) {
            continue;
        }
        bar->setMaximumValue(1);
        bar->setValue(1);
        bar->setPosition(eng::Vec2(0, 0));
        addChild(bar, getZOrder());
    }
    if (m_pImmortalBar) {
        m_pImmortalBar->setVisible(false);
    }
    m_SavePos = getPosition();
    // Until this record exists the kind reads as undefined and the state as none, and ChangeAnim
    // has nowhere to store a new state.
    m_pAnimData = std::make_unique<GGAnimationData>();
    return true;
}

// Can run more than once: the maps are emptied, the pointers nulled and the sound ids zeroed, so a
// second call finds nothing left to release.
void GGUnit::destroy() {
    m_pAnimData.reset();
    m_Buffs.clear();
    m_DeBuffs.clear();
    m_BuffBits = 0;
    m_DeBuffBits = 0;
    removeAllChildren(true);
    // The bars were children and have just been removed with the rest, so the raw pointers must
    // not outlive that call.
    m_pHPBar = nullptr;
    m_pImmortalBar = nullptr;
    StopLoopSound();
    if (m_nSecondSound) {
        GGSoundManager::sharedSoundManager()->StopEff(m_nSecondSound);
        m_nSecondSound = 0;
    }
}

// Sets the kind but loads no frames and leaves the animation state alone; a ChangeAnim has to
// follow. Buffs, debuffs and the throw line are not reset here either.
void GGUnit::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    if (m_pAnimData) {
        m_pAnimData->Character = kind;
    }
    m_nID = id;
    m_fAttackPower = ap;
    m_fSpeed = speed;
    m_fLife = hp;
    m_fMaxLife = hp;
    m_bRemove = false;
    m_bImmortal = false;
    m_bPushing = false;
    m_bConfuse = false;
    m_bRecovery = false;
    m_fRecoveryTime = 0;
    m_nLoopSound = 0;
    m_nSecondSound = 0;
    m_fRecoveryDelay = 3;
    m_nPhase = 0;
    if (m_pHPBar) {
        m_pHPBar->setMaximumValue(hp);
        m_pHPBar->setValue(hp);
    }
}

void GGUnit::setPosition(const eng::Vec2& position) {
    // Only a real move counts. update() sets the unchanged position on each frame to realign the
    // bars, and that must not make the collision rules rebuild their data.
    if (position != getPosition()) {
        ++s_layoutVersion;
    }
    eng::Sprite::setPosition(position);
    // In the unit's own coordinates: content of 80 by 120 puts both bars at (40, 130). They share
    // one spot.
    const eng::Vec2 barPos(getContentSize().width * 0.5f, getContentSize().height + kBarGap);
    for (GGGauge* bar : {m_pHPBar, m_pImmortalBar}) {
        if (bar) {
            bar->setPosition(barPos);
        }
    }
}

void GGUnit::setContentSize(const eng::Size& size) {
    if (size != getContentSize()) {
        ++s_layoutVersion;
    }
    eng::Sprite::setContentSize(size);
}

void GGUnit::SetUnitPos(_kUnitPos slot) {
    m_UnitPos = slot;
}

void GGUnit::SetXmanInfo(const stXmanInfo* info) {
    if (info) {
        m_XmanInfo = *info;
    }
}

void GGUnit::SetRemove(bool removed) {
    // Only marks the unit: update() stops working on it from now on, but the object stays alive.
    // The loop sound is stopped whichever value is passed.
    m_bRemove = removed;
    StopLoopSound();
}

void GGUnit::StopLoopSound() {
    if (m_nLoopSound) {
        GGSoundManager::sharedSoundManager()->StopEff(m_nLoopSound);
        m_nLoopSound = 0;
    }
}

bool GGUnit::IsPushing() const {
    return m_bPushing && getActionByTag(kTagPushMove);
}

bool GGUnit::IsDeathState(_kAnimState state) {
    switch (state) {
    case kAnimState_DieDescend:
    case kAnimState_Die:
    case kAnimState_NSDie:
    case kAnimState_DieFall:
    case kAnimState_XmanDie:
        return true;
    default:
        return false;
    }
}

bool GGUnit::IsRunState(_kAnimState state) {
    return state == kAnimState_Run || state == kAnimState_RunWeapon || state == kAnimState_NSRun ||
           state == kAnimState_NSRunWeapon;
}

bool GGUnit::IsKnockbackState(_kAnimState state) {
    return state == kAnimState_Knockback || state == kAnimState_Knockback_a ||
           state == kAnimState_Knockback_b;
}

bool GGUnit::IsXman() const {
    // Relies on the X-Man kinds lying together in the enum, from PumpkinHead to Noton.
    const _kAnimChar kind = GetCharType();
    return kind >= kAnimChar_Xman_PumpkinHead && kind <= kAnimChar_Xman_Noton;
}

void GGUnit::ShowImmortalGauge(bool on, float seconds) {
    // With the gauge off the time is -1, which keeps the countdown in update() from running. The
    // immortal flag itself is separate and is set through SetImmortal.
    m_fImmortalTime = on ? seconds : -1;
    if (!m_pImmortalBar) {
        return;
    }
    if (on) {
        m_pImmortalBar->setMaximumValue(seconds);
        m_pImmortalBar->setValue(seconds);
    }
    m_pImmortalBar->setVisible(on);
}

void GGUnit::SetShowHPBar(bool show) {
    if (!m_pHPBar) {
        return;
    }
    // The bar inherits the unit's scale as its child, so the inverse cancels it: a unit at 0.5
    // gives its bar 2, and the product is 1. A zero scale is skipped because it has no inverse.
    if (getScale() != 0) {
        m_pHPBar->setScale(1 / getScale());
    }
    m_pHPBar->setVisible(show);
}

float GGUnit::GetMaxLife() const {
    return m_pHPBar ? m_pHPBar->getMaximumValue() : m_fMaxLife;
}

void GGUnit::SetLife(float life) {
    m_fLife = life;
    if (m_pHPBar) {
        m_pHPBar->setValue(life);
    }
    // Used for healing as well as for setting life outright. If the unit is already dead,
    // ChangeAnim ignores the request, so the death is not counted again.
    if (life < 1) {
        ChangeAnim(GetAnimState() == kAnimState_Descend ? kAnimState_DieDescend : kAnimState_Die, false);
    }
}

void GGUnit::SetLifeWithHPBar(float life, float max) {
    m_fMaxLife = max;
    if (m_pHPBar) {
        // The new maximum goes in before SetLife, which sets the bar's value against it and may
        // already start the death.
        m_pHPBar->setMaximumValue(max);
    }
    SetLife(life);
}

// --- per frame ---

void GGUnit::update(float dt) {
    if (m_bRemove) {
        return;
    }
    // This countdown drives the gauge alone. Reaching zero hides the bar but leaves m_bImmortal
    // set, so damage stays blocked until the flag is cleared elsewhere.
    if (m_bImmortal && m_fImmortalTime > 0) {
        m_fImmortalTime -= dt;
        if (m_fImmortalTime <= 0) {
            m_fImmortalTime = 0;
            if (m_pImmortalBar) {
                m_pImmortalBar->setVisible(false);
            }
        } else if (m_pImmortalBar) {
            m_pImmortalBar->setValue(m_fImmortalTime);
        }
    }
    if (IsDead()) {
        return;
    }
    // Advanced before the buffs are updated, because their ticks are scheduled against this clock.
    m_fRunningTime += dt;
    UpdateBuff(dt);
    UpdateDeBuff(dt);
    Recover(dt);

    // Read only now, since a debuff tick may have killed the unit and Recover may have set it
    // walking. A unit killed above takes no further step; a recovered one walks in this same
    // frame.
    const _kAnimState state = GetAnimState();
    const _kAnimChar kind = GetCharType();
    if (IsRunState(state)) {
        Walk(dt);
    } else if (state == kAnimState_Attack ||
               (state >= kAnimState_Attack_a && state <= kAnimState_NSAttack_b && kind >= kAnimChar_Enemy_A &&
                kind <= kAnimChar_Enemy_D)) {
        // Attacking units keep advancing at their plain speed; the speed factors and the confusion
        // reversal are applied in Walk only.
        setPositionX(getPositionX() + m_fSpeed * dt);
    }
    // The position is unchanged, but the content size may not be, and setContentSize leaves the
    // bars where they were. Setting it again centres them over the current size.
    setPosition(getPosition());
    if (kind != kAnimChar_Enemy_N) {
        // The tag lasts from the hit to the end of the next update, so Walk sees a blocker's hit
        // once and the unit moves again unless it is hit anew. Enemy N keeps its tag.
        m_nLastDamageTag = 0;
    }
}

void GGUnit::Recover(float dt) {
    // Armed by ChangeAnim on entering Knockback_b. Time accumulates here until the delay is
    // reached, by default three seconds after SetInfo.
    if (!m_bRecovery) {
        return;
    }
    m_fRecoveryTime += dt;
    if (m_fRecoveryTime < m_fRecoveryDelay) {
        return;
    }
    m_fRecoveryTime = 0;
    m_bRecovery = false;
    const _kAnimChar kind = GetCharType();
    // Walk sets the throw line to -1 once it has been reached, so a negative value means there is
    // no weapon left to carry and the unit resumes the plain run.
    const bool thrown = m_fThrowPos < 0;
    _kAnimState next = kAnimState_RunWeapon;
    if (kind == kAnimChar_Enemy_F) {
        next = (m_bFixed || thrown) ? kAnimState_Idle : kAnimState_Run;
    } else if (kind == kAnimChar_Enemy_N) {
        // Enemy N walks on the way it was going.
        const auto* walker = dynamic_cast<const GGUnitEnemyN*>(this);
        next = !walker || walker->IsMovingRight() ? kAnimState_RunWeapon_a : kAnimState_RunWeapon_b;
    } else if (thrown || kind == kAnimChar_Enemy_E || kind == kAnimChar_Enemy_K) {
        next = kAnimState_Run;
    }
    ChangeAnim(next, false);
}

void GGUnit::Walk(float dt) {
    m_fSmokeTime += dt;
    // A loop, so that a long frame still gives the right number of puffs: 2.7 seconds from zero
    // makes two and carries 0.1 over. The timer starts at a full interval, which puts the first
    // puff on the first step.
    while (m_fSmokeTime >= kSmokeInterval) {
        m_fSmokeTime -= kSmokeInterval;
        if (eng::Node* layer = EffBattleLayer::FindLayerNode()) {
            if (EffAnim* dust = EffAnim::create()) {
                dust->SetInfo(static_cast<_kAnimEff>(kEffDust), 0, 0, 0);
                dust->setPosition(getPositionX() - 10, getPositionY() - (m_fHeightOffset - 10));
                layer->addChild(dust, getZOrder());
                dust->PlayAnim(false);
            }
        }
    }

    const _kAnimState state = GetAnimState();
    const _kAnimChar kind = GetCharType();
    if ((state == kAnimState_RunWeapon || state == kAnimState_NSRunWeapon) && m_fThrowPos > 0 &&
        getPositionX() >= m_fThrowPos) {
        // Clearing the line keeps the attack from starting again on the next frame, since the unit
        // is still beyond it. The return skips this frame's step.
        m_fThrowPos = -1;
        if (kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_E) {
            ChangeAnim(kAnimState_Attack_a, false);
        }
        return;
    }

    float step = m_fSpeed * dt;
    // Zeroing the step, instead of returning, lets the confusion clock below run on while the unit
    // is held.
    if (CheckDeBuff(kBuffType_Restraint) || m_nLastDamageTag == kTagBlocker) {
        step = 0;
    }
    // Factors from separate sources multiply. At speed 40 and a frame of 0.05 the step is 2; one
    // debuff of 0.5 makes it 1, a second makes it 0.5.
    for (const auto& entry : m_DeBuffs) {
        if (entry.second.type == kBuffType_Speed) {
            step *= entry.second.value;
        }
    }
    for (const auto& entry : m_Buffs) {
        if (entry.second.type == kBuffType_Speed) {
            step *= entry.second.value;
        }
    }
    if (m_bConfuse) {
        // Confusion time passes only here, while the unit is in a run state. On the frame it runs
        // out the step is already forward again.
        m_fConfuseTime -= dt;
        if (m_fConfuseTime <= 0) {
            SetConfuse(false, 0);
        } else {
            step = -step;
        }
    }
    setPositionX(getPositionX() + step);
    if (getPositionX() >= kWallX) {
        ClimbWall();
    }
}

void GGUnit::ClimbWall() {
    // Outside play, or when climbing is passed over, the unit leaves at the wall without joining
    // the pile.
    if (!InPlay() || GGStageManager::sharedStageManager()->IsClimbPass()) {
        stopAllActions();
        SetRemove(true);
        return;
    }
    ChangeAnim(kAnimState_Climb, false);
    GGGameData* data = Data();
    // The shared height is read before this unit adds its own. If the pile is at 0, an enemy A
    // stands at 0 plus its offset and raises it to 54, where the next climber stands.
    setPosition(eng::Vec2(kClimbX, data->m_ClimbHeight + m_fHeightOffset));
    data->m_ClimbHeight += ClimbStep(GetCharType());
}

// --- animation ---

bool GGUnit::CopyAnimInfo(_kAnimState state) {
    if (!m_pAnimData) {
        return true;
    }
    // Taken before the copy, which writes into the same record and could replace the character
    // stored there.
    const _kAnimChar kind = GetCharType();
    GGAnimationManager* cache = GGAnimationManager::sharedAnimationManager();
    if (kind < kAnimChar_Xman_PumpkinHead) {
        cache->CopyCharAnimInfo(kind, state, m_pAnimData.get());
    } else {
        cache->CopyXmanAnimInfo(kind, state, m_pAnimData.get());
    }
    // The state is the unit's whatever the cache held, so the state machine goes on without frames.
    m_pAnimData->Character = kind;
    m_pAnimData->State = state;
    return true;
}

bool GGUnit::StopAnim(int frame) {
    // The actions stop even when the frame number turns out to be invalid and false is returned.
    stopAllActions();
    if (!m_pAnimData || frame < 1 || static_cast<std::size_t>(frame) > m_pAnimData->Frames.size()) {
        return false;
    }
    setDisplayFrame(m_pAnimData->Frames[static_cast<std::size_t>(frame - 1)].get());
    return true;
}

void GGUnit::ChangeAnim(_kAnimState state, bool loop) {
    // A hit tint cut off by stopAllActions would leave the sprite reddish, so the colour goes back
    // to white first.
    setColor(eng::Color3B{255, 255, 255});
    if (IsDead()) {
        return;
    }
    stopAllActions();
    StopLoopSound();
    const _kAnimChar kind = GetCharType();
    const bool run = state == kAnimState_Run || state == kAnimState_NSRun || state == kAnimState_RunWeapon;
    int loopSound = 0;
    if (run && kind == kAnimChar_Enemy_D) {
        loopSound = 10;
    } else if (run && kind == kAnimChar_Enemy_F) {
        loopSound = 11;
    } else if (state == kAnimState_Fly && kind >= kAnimChar_Enemy_G && kind <= kAnimChar_Enemy_J) {
        loopSound = 12;
    }
    if (loopSound) {
        m_nLoopSound = GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, loopSound, true);
    }
    // Has to come after the check for a dead unit, which turns away any later change: a death that
    // starts here is scored and counted once.
    if (IsDeathState(state)) {
        PlayDeathEffects(state);
    }

    CopyAnimInfo(state);
    if (m_pAnimData && m_pAnimData->Animate) {
        eng::Animate* animate = m_pAnimData->Animate.get();
        // A looping animation never reaches onFinishAnim, so such a state lasts until something
        // else calls ChangeAnim.
        if (m_pAnimData->Loop || loop) {
            runAction(eng::RepeatForever::create(animate));
        } else {
            // Shows the first frame at once. It also stops all actions, so it has to come before
            // the new sequence is started.
            StopAnim(1);
            runAction(
                eng::Sequence::create(animate, eng::CallbackAction::create(this, &GGUnit::onFinishAnim)));
        }
    } else if (IsDeathState(state) || state == kAnimState_XmanDisappear) {
        // A death or an X-Man's leave without its art must still end, or the unit would stay on the
        // field for good (the wave would never clear, the X-Man slot never free): it ends on the next
        // frame.
        runAction(eng::Sequence::create(eng::Delay::create(0),
                                        eng::CallbackAction::create(this, &GGUnit::onFinishAnim)));
    }
    // Knockback_a plays once and onFinishAnim moves on to this looping state, which has no end of
    // its own. The flag lets Recover end it.
    if (state == kAnimState_Knockback_b) {
        m_bRecovery = true;
    } else if (state == kAnimState_Climb) {
        if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
            layer->ReorderZSort(this, kStartZOrderClimb);
        }
    }
    if (m_bConfuse) {
        setFlippedX(true);
    }
}

void GGUnit::PlayDeathEffects(_kAnimState state) {
    GGGameData* data = Data();
    // The sparkle hangs on the parent, not on the unit, so it keeps its own place and scale above
    // the spot where the unit died.
    if (state != kAnimState_XmanDie && data->StageKind != kStageKind_Event && getParent()) {
        if (eng::Animate* sparkle =
                GGAnimationManager::sharedAnimationManager()->GetEffAnimateName("Fx_get_04", 0.5f)) {
            if (eng::Sprite* sprite = eng::Sprite::create()) {
                sprite->setPosition(getPosition() + eng::Vec2(0, getContentSize().height + kBarGap));
                sprite->setScale(2);
                getParent()->addChild(sprite, getZOrder());
                sprite->runAction(eng::Sequence::create(
                    sparkle, eng::CallbackAction::create(this, &GGUnit::onFinishEffAnim)));
            }
        }
    }
    // Counted even when play is over; the sound, score and kill counters below are for running
    // play only.
    data->m_FrameKillCount += 1;
    if (!InPlay()) {
        return;
    }
    const _kAnimChar kind = GetCharType();
    switch (kind) {
    case kAnimChar_Enemy_A:
    case kAnimChar_Enemy_B:
    case kAnimChar_Enemy_C:
    case kAnimChar_Enemy_E:
        PlaySound(3 + static_cast<int>(Roll(4)));
        break;
    case kAnimChar_Enemy_D:
        PlaySound(7);
        break;
    case kAnimChar_Enemy_F:
        PlaySound(8);
        break;
    default:
        break;
    }
    if (m_pEnemyData) {
        data->AddScore(m_pEnemyData->EnemyScore);
    }
    // The counter of a kind sits one below its enum value. The range check keeps kinds without a
    // counter, X-Men among them, from indexing the array.
    if (kind >= kAnimChar_Enemy_A && kind <= kPlayKillKinds) {
        data->m_PlayInfo.KillCount[kind - 1] += 1;
    }
}

void GGUnit::onFinishAnim(eng::Node*) {
    const _kAnimState state = GetAnimState();
    const _kAnimChar kind = GetCharType();
    switch (state) {
    case kAnimState_Attack:
        // Kinds B to F release their shot when the attack animation ends, not when it begins, and
        // then run on.
        if (IsThrowerOfFire(kind)) {
            if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
                layer->EnemyFire(this);
            }
            ChangeAnim(kAnimState_Run, false);
        } else if (kind < kAnimChar_Goat) {
            ChangeAnim(kAnimState_Idle, false);
        }
        break;
    case kAnimState_Die:
        // A unit that dies while restrained does not rise again. The revival comes before the
        // removal because the risen unit takes its position and z order from this one.
        if (m_nReviveCount > 0 && !CheckDeBuff(kBuffType_Restraint)) {
            ReviveAsEnemyK();
        }
        Data()->m_PlayInfo.RemoveUnitCount += 1;
        SetRemove(true);
        break;
    case kAnimState_DieDescend:
    case kAnimState_NSDie:
    case kAnimState_DieFall:
        Data()->m_PlayInfo.RemoveUnitCount += 1;
        SetRemove(true);
        break;
    case kAnimState_XmanDie:
        // An X-Man's death is left out of RemoveUnitCount, unlike the deaths above.
        SetRemove(true);
        break;
    case kAnimState_Knockback_a:
        if (!m_bFixed) {
            ChangeAnim(kAnimState_Knockback_b, true);
        }
        break;
    default:
        break;
    }
}

void GGUnit::ReviveAsEnemyK() {
    GGUnit* risen = GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_K, kAnimState_Appear, true,
                                                                 0, getZOrder(), false);
    // If no unit could be added, the revive count stays as it was.
    if (!risen) {
        return;
    }
    risen->setPosition(getPosition());
    // The risen unit gets no revivals of its own, so its death is its last.
    risen->SetReviveCount(0);
    m_nReviveCount -= 1;
}

float GGUnit::BubbleScale() const {
    switch (GetCharType()) {
    case kAnimChar_Enemy_A:
    case kAnimChar_Enemy_C:
    case kAnimChar_Enemy_E:
        return 0.5f;
    case kAnimChar_Enemy_B:
    case kAnimChar_Enemy_K:
    case kAnimChar_Enemy_N:
        return 0.7f;
    default:
        return 1;
    }
}

void GGUnit::onFinishEffAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    // The layer may hold the node's last reference.
    const eng::RefPtr<eng::Node> keep(node);
    // An allied weapon is taken off by the layer that tracks it, and the general clean-up below is
    // skipped.
    if (auto* weapon = dynamic_cast<EffAnim*>(node); weapon && weapon->IsAllienceWeapon()) {
        if (EffBattleLayer* layer = EffBattleLayer::Find()) {
            layer->RemoveAllienceWeapon(weapon);
        }
        return;
    }
    if (node->getTag() == kTagBubble) {
        if (eng::Node* layer = EffBattleLayer::FindLayerNode()) {
            if (EffAnim* burst = EffAnim::create()) {
                burst->SetInfo(static_cast<_kAnimEff>(kEffBubbleBurst), kBubbleBurstValue, 0, 0);
                burst->setTag(kTagBubbleBurst);
                burst->setScale(BubbleScale());
                // Worked out from the saved position, not the current one: the debuff ends at
                // about the same time as the bubble and may already have put the unit back down.
                // Either way the burst lands on the bubble.
                burst->setPosition(m_SavePos + eng::Vec2(0, kBubbleLift));
                layer->addChild(burst, getZOrder(), kTagBubbleBurst);
                burst->PlayAnim(false);
                PlaySound(29);
            }
        }
    }
    if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
        // Bubbles, sparkles and confusion marks come through here as well as enemy fire, so the
        // layer has to cope with nodes that are not shots. It gets the node before it is detached.
        layer->onFinishEnemyFire(node);
    }
    node->stopAllActions();
    node->removeFromParent(true);
}

void GGUnit::onFinishObjAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    // The layer removes its own field objects; the node is detached directly only when there is no
    // layer.
    if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
        layer->RemoveObject(node);
        return;
    }
    node->stopAllActions();
    node->removeFromParent(true);
}

// --- damage and confusion ---

void GGUnit::SetDamage(float amount, int tag) {
    // Ignored hits return before the tag is stored, so a blocker does not hold an immortal unit.
    // An X-Man can be hurt only when its stamina is used up or it has no enemy data.
    if (m_bImmortal || (IsXman() && m_pEnemyData && m_pEnemyData->Stamina > 0)) {
        return;
    }
    if (CheckDeBuff(kBuffType_Restraint)) {
        amount *= 2;
    }
    m_nLastDamageTag = tag;
    m_fLife -= amount;
    // Smaller hits still lower the life, but the death check, tint and bar update wait for a hit
    // of at least 1.
    if (amount < kMinHit) {
        return;
    }
    const _kAnimState state = GetAnimState();
    const _kAnimChar kind = GetCharType();
    bool dying = false;
    if (m_fLife <= kDeathLife && !IsDead()) {
        dying = true;
        _kAnimState death = IsXman() ? kAnimState_XmanDie : kAnimState_Die;
        // The order decides: a unit falling from an upper lane gets the falling death, not the
        // lane's. Enemy E's two attack states count as falling.
        if (state == kAnimState_Fall || state == kAnimState_FallWeapon ||
            (kind == kAnimChar_Enemy_E && (state == kAnimState_Attack_a || state == kAnimState_Attack_b))) {
            death = kAnimState_DieFall;
        } else if (state == kAnimState_Descend) {
            death = kAnimState_DieDescend;
        } else if (m_UnitPos >= kUnitPos_UpperFirst && m_UnitPos <= kUnitPos_UpperLast) {
            death = kAnimState_NSDie;
        }
        ChangeAnim(death, false);
    }
    // Started after the death change, since ChangeAnim stops all actions and would cancel the
    // tint.
    runAction(eng::Sequence::create(eng::TintTo::create(0.15f, 255, 128, 128),
                                    eng::TintTo::create(0.15f, 255, 255, 255)));
    if (m_pHPBar) {
        m_pHPBar->setValue(m_fLife);
    }
    const CannonData* cannon = Data()->GetCannonTable(Data()->m_AccountInfo.CanonLevel);
    // The amount is already doubled for a restrained unit: with a cannon AP of 10, a hit of 5 on
    // it reaches the threshold. Only survivors make this sound.
    if (!dying && !IsDead() && cannon && amount >= cannon->AP) {
        PlaySound(48 + static_cast<int>(Roll(6)));
    }
}

void GGUnit::SetConfuse(bool on, float seconds) {
    const _kAnimState state = GetAnimState();
    if (on) {
        // Stun and death end a confusion that is already running as well as refusing a new one:
        // the flag drops and the code below clears the mark.
        if (m_bRemove || state == kAnimState_Stun || state == kAnimState_Die) {
            m_bConfuse = false;
        } else if ((state == kAnimState_Attack || state == kAnimState_Run || state == kAnimState_RunWeapon ||
                    state == kAnimState_RunWeapon_a || state == kAnimState_RunWeapon_b) &&
                   m_UnitPos <= kUnitPos_GroundMax) {
            m_bConfuse = true;
        }
    } else {
        m_bConfuse = false;
    }
    if (m_bConfuse) {
        m_fConfuseTime = seconds;
        setFlippedX(true);
        // A renewed confusion resets the time but keeps the mark that is already there, so marks
        // do not pile up.
        if (!getChildByTag(kTagConfuse)) {
            if (EffAnim* mark = EffAnim::create()) {
                mark->SetInfo(static_cast<_kAnimEff>(kEffConfuse), 0, 0, 0);
                mark->setPosition(getContentSize().width * 0.5f, getContentSize().height + 5);
                addChild(mark, 0, kTagConfuse);
                mark->PlayAnim(true);
                mark->runAction(
                    eng::Sequence::create(eng::Delay::create(seconds),
                                          eng::CallbackAction::create(this, &GGUnit::onFinishEffAnim)));
            }
        }
        return;
    }
    m_fConfuseTime = 0;
    setFlippedX(false);
    ClearConfuseAnim(getChildByTag(kTagConfuse));
}

void GGUnit::ClearConfuseAnim(eng::Node* node) {
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}

void GGUnit::DefineThrowPos() {
    // Enemy F gets a throw line whatever its attack rate, from 100 up to 449. If the roll below
    // succeeds, a later branch may draw again.
    if (GetCharType() == kAnimChar_Enemy_F) {
        m_fThrowPos = static_cast<float>(100 + Roll(350));
    }
    // The rate is a percentage: at 30, draws of 0 to 29 go on. Otherwise the line stays put, and
    // its initial 960 lies beyond the wall at 820, so the unit reaches the wall first.
    if (Roll(100) >= m_fAttackRate) {
        return;
    }
    if (m_UnitPos >= kUnitPos_TopEntry && m_UnitPos <= kUnitPos_TopEntry + 2) {
        // Units in the top entry slots get a height, not an x; their throw line is left as it was.
        m_fThrowHeight = static_cast<float>(170 + Roll(400));
    } else if (m_UnitPos >= kUnitPos_UpperFirst && m_UnitPos <= kUnitPos_UpperLast) {
        const long range = UpperLaneRange(Data()->StageKind, m_DescentLane);
        // Stage kinds without a range keep the old throw line. With a range of 120 the new one
        // lies between 30 and 149.
        if (range > 0) {
            m_fThrowPos = static_cast<float>(30 + Roll(range));
        }
    } else {
        m_fThrowPos = static_cast<float>(100 + Roll(350));
    }
}

// --- buffs and debuffs ---

void GGUnit::AddBuff(stBuff entry) {
    if (!entry.source) {
        return;
    }
    // One entry per source: buffs from different units add up, while a repeat from the same unit
    // only renews the duration and keeps the value and tick schedule.
    const int key = entry.source->GetID();
    auto found = m_Buffs.find(key);
    if (found != m_Buffs.end()) {
        found->second.duration = entry.duration;
    } else {
        // Dated one interval back so that the first tick is due at once. Added at 5.0 with an
        // interval of 1, it fires on the next update, say at 5.1, and then from 6.1 on.
        entry.nextTick = m_fRunningTime - entry.interval;
        m_Buffs.emplace(key, entry);
    }
    m_BuffBits |= entry.type;
}

void GGUnit::AddDeBuff(stDeBuff entry) {
    if (!entry.source) {
        return;
    }
    const int key = entry.source->GetID();
    auto found = m_DeBuffs.find(key);
    // A second bind from the same source changes nothing: a longer hold would outlive its bubble.
    if (entry.type == kBuffType_Restraint && found != m_DeBuffs.end() &&
        (found->second.type & kBuffType_Restraint) && CheckDeBuff(kBuffType_Restraint)) {
        return;
    }
    // Only the first bind lifts the unit. A second source would otherwise save the raised
    // position, and the unit would come down 50 too high.
    if (entry.type == kBuffType_Restraint && !CheckDeBuff(kBuffType_Restraint)) {
        if (eng::Node* layer = EffBattleLayer::FindLayerNode()) {
            if (EffAnim* bubble = EffAnim::create()) {
                m_SavePos = getPosition();
                setPosition(m_SavePos + eng::Vec2(0, kBubbleLift));
                bubble->SetInfo(static_cast<_kAnimEff>(kEffBubble), kBubbleValue, 0, 0);
                bubble->setPosition(getPosition());
                bubble->setScale(BubbleScale());
                layer->addChild(bubble, getZOrder(), kTagBubble);
                bubble->PlayAnim(true);
                bubble->runAction(
                    eng::Sequence::create(eng::Delay::create(entry.duration),
                                          eng::CallbackAction::create(this, &GGUnit::onFinishEffAnim)));
            }
        }
    }
    if (found != m_DeBuffs.end()) {
        found->second.duration = entry.duration;
    } else {
        entry.nextTick = m_fRunningTime - entry.interval;
        m_DeBuffs.emplace(key, entry);
    }
    m_DeBuffBits |= entry.type;
}

// Called before the entry leaves the map. The type stays on while another source's entry of it runs.
// The source is compared, never dereferenced: it may be gone by the time its entry ends.
void GGUnit::RemoveBuff(stBuff entry) {
    long bits = 0;
    for (const auto& held : m_Buffs) {
        if (held.second.source != entry.source) {
            bits |= held.second.type;
        }
    }
    // Clears the ending type, then puts back those bits of it that other sources still hold;
    // unrelated types are untouched.
    m_BuffBits = (m_BuffBits & ~entry.type) | (bits & entry.type);
}

// As RemoveBuff; the unit goes back to where the bubble caught it only when the last bubble ends.
void GGUnit::RemoveDeBuff(stDeBuff entry) {
    long bits = 0;
    for (const auto& held : m_DeBuffs) {
        if (held.second.source != entry.source) {
            bits |= held.second.type;
        }
    }
    if (entry.type == kBuffType_Restraint && !(bits & kBuffType_Restraint)) {
        setPosition(m_SavePos);
    }
    m_DeBuffBits = (m_DeBuffBits & ~entry.type) | (bits & entry.type);
}

template <class Entry> void GGUnit::TickEntries(std::map<int, Entry>& entries, float dt, bool heal) {
    const _kAnimState state = GetAnimState();
    // Time stands still for the entries in these states: a debuff with 2 seconds left before a
    // knockback still has 2 when it ends.
    if (IsDeathState(state) || state == kAnimState_Stun || IsKnockbackState(state)) {
        return;
    }
    GGGameData* data = Data();
    for (auto& held : entries) {
        Entry& entry = held.second;
        entry.duration -= dt;
        // An entry that runs out in this frame gives no last tick. It stays in the map until the
        // next update removes it, so a speed factor still applies to this frame's walk.
        if (entry.duration <= 0 || entry.nextTick > m_fRunningTime) {
            continue;
        }
        entry.nextTick = m_fRunningTime + entry.interval;
        // Other types do nothing on a tick. They work while they are present: speed through its
        // value in Walk, restraint through its bit.
        if (entry.type != kBuffType_OverTime) {
            continue;
        }
        if (heal) {
            const _kAnimChar kind = GetCharType();
            // Healing on these kinds goes to the cannon's hit points, up to its maximum, and not
            // to the unit's own life.
            if (kind >= kAnimChar_Kim_Lv1 && kind <= kAnimChar_Kim_Lv6) {
                data->SetCannonHP(std::min(data->GetCannonHP() + entry.value, data->GetCannonHPMax()));
            } else {
                SetLife(std::min(m_fLife + entry.value, GetMaxLife()));
            }
        } else if (entry.source != this) {
            SetDamage(entry.value, 0);
            // Later entries must not strike a unit that has just died.
            if (IsDead()) {
                return;
            }
        }
    }
}

void GGUnit::UpdateBuff(float dt) {
    for (auto it = m_Buffs.begin(); it != m_Buffs.end();) {
        if (it->second.duration <= 0) {
            // RemoveBuff compares this entry with those still in the map, so the bits are settled
            // before erase, which then returns the next valid position.
            RemoveBuff(it->second);
            it = m_Buffs.erase(it);
        } else {
            ++it;
        }
    }
    TickEntries(m_Buffs, dt, true);
}

void GGUnit::UpdateDeBuff(float dt) {
    for (auto it = m_DeBuffs.begin(); it != m_DeBuffs.end();) {
        if (it->second.duration <= 0) {
            // For the last restraint this also sets the unit back down, before update() goes on to
            // the walk, so the next step starts from the saved position.
            RemoveDeBuff(it->second);
            it = m_DeBuffs.erase(it);
        } else {
            ++it;
        }
    }
    TickEntries(m_DeBuffs, dt, false);
}
