/*
 * Flies a bird through descent, hover, lunge and dive, then replaces it with an explosion. The
 * phase word and the animation state together choose the step that update runs after the base
 * update. Timed actions do the bobbing and the backward lunge, while Descend and Dive move the
 * bird by frame time. A kill enters through ChangeAnim and a finished dive through Explode; both
 * mark the bird for removal and call Boom, which works once.
 */
#include "battle/GGUnitEnemyM.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseRate.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "battle/EffAnim.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <cmath>

namespace {

constexpr int kEffBlast = 9;
constexpr float kBlastSeconds = 0.78f;
constexpr int kSoundBlast = 38;
constexpr float kBobSeconds = 0.3f;
constexpr float kBobHeight = 30;
constexpr float kLungeSeconds = 0.5f;
constexpr float kLungeDistance = 50;
constexpr float kLungeEaseRate = 2;

bool KeepsOffset(_kAnimState state) {
    return state == kAnimState_Attack_a || state == kAnimState_Attack_b || state == kAnimState_Fly;
}

} // namespace

GGUnitEnemyM::~GGUnitEnemyM() {
    GGUnitManager::sharedUnitManager()->ReturnBirdPos(m_nBirdPos);
}

bool GGUnitEnemyM::init() {
    if (!GGUnit::init()) {
        return false;
    }
    m_fHoverTime = kHoverSeconds;
    return true;
}

void GGUnitEnemyM::destroy() {
    stopAllActions();
    GGUnit::destroy();
}

void GGUnitEnemyM::ChangeAnim(_kAnimState state, bool loop) {
    if (IsDead()) {
        return;
    }
    // Returning from this branch keeps the base from being given a death state. The kill is not
    // added to RemoveUnitCount here; Explode does that for a finished dive.
    if (state == kAnimState_Die || state == kAnimState_NSDie || state == kAnimState_DieFall ||
        state == kAnimState_DieDescend) {
        // The bird never plays a death: it bursts where it is.
        Boom();
        SetShowHPBar(false);
        SetRemove(true);
        return;
    }
    SetShowHPBar(true);
    if (!KeepsOffset(state)) {
        m_fHeightOffset = 0;
    }
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyM::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_Attack_a) {
        m_nPhase = kDive;
        ChangeAnim(kAnimState_Attack_b, true);
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyM::update(float dt) {
    if (!isVisible()) {
        return;
    }
    GGUnit::update(dt);
    if (IsRemove()) {
        return;
    }
    const _kAnimState state = GetAnimState();
    if (!KeepsOffset(state)) {
        m_fHeightOffset = 0;
    }
    if (state == kAnimState_Fly) {
        if (m_nPhase == kDescend) {
            Descend(dt);
        } else if (m_nPhase == kHover) {
            Hover(dt);
        }
    } else if (state == kAnimState_Attack_b && m_nPhase == kDive) {
        Dive(dt);
    }
}

void GGUnitEnemyM::Descend(float dt) {
    const float hoverY = m_SpawnPos.y;
    // The attack rate serves as the descent speed in points per second: at 100, a frame of 0.02 s
    // lowers the bird by 2. An overshoot is set back to the hover height, so the bob starts from
    // the exact level.
    setPositionY(getPositionY() - m_fAttackRate * dt);
    if (getPositionY() > hoverY) {
        return;
    }
    setPositionY(hoverY);
    m_nPhase = kHover;
    runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(kBobSeconds, eng::Vec2(0, -kBobHeight)),
                              eng::MoveBy::create(kBobSeconds, eng::Vec2(0, kBobHeight)))));
}

void GGUnitEnemyM::Hover(float dt) {
    m_fHoverTime -= dt;
    if (m_fHoverTime > 0) {
        return;
    }
    // Ends the endless bob wherever it stands, so the dive height can lie up to 30 points below
    // the hover height. It must come before the lunge is started, or it would stop that too.
    stopAllActions();
    // The phase is already dive here, but Dive waits for Attack_b, which onFinishAnim starts when
    // this animation ends.
    m_nPhase = kDive;
    ChangeAnim(kAnimState_Attack_a, false);
    runAction(eng::EaseOut::create(eng::MoveBy::create(kLungeSeconds, eng::Vec2(-kLungeDistance, 0)),
                                   kLungeEaseRate));
}

void GGUnitEnemyM::Dive(float dt) {
    setPositionX(getPositionX() + m_fSpeed * dt);
    const float x = getPositionX();
    bool atCannon = false;
    // The cannon is looked up only past x 780, and counts as reached when the heights differ by
    // less than 60. Without a battle or cannon the bird flies on to x 850.
    if (x > kNearCannonX) {
        const PlayScene* battle = FindBattleScene();
        const GGUnitKim* cannon = battle ? battle->cannon : nullptr;
        atCannon = cannon && std::fabs(cannon->getPositionY() - getPositionY()) < kNearCannonY;
    }
    if (x >= kBlastX || atCannon) {
        Explode();
    }
}

void GGUnitEnemyM::Explode() {
    GGGameData::sharedGameData()->m_PlayInfo.RemoveUnitCount += 1;
    SetRemove(true);
    Boom();
}

void GGUnitEnemyM::Boom() {
    if (m_nPhase == kDone) {
        return;
    }
    // Set before anything else, so a second call returns even when no battle layer was there to
    // show the blast.
    m_nPhase = kDone;
    // Nothing of the bird's flight or last animation runs on after the blast.
    stopAllActions();
    // Burst, it counts as down: no ball, skill or second blast finds it again before it leaves the list.
    CopyAnimInfo(kAnimState_Die);
    PlayScene* battle = FindBattleScene();
    EffAnim* blast = battle ? EffAnim::create() : nullptr;
    if (!blast) {
        return;
    }
    blast->SetInfo(static_cast<_kAnimEff>(kEffBlast), kBlastValue, m_fAttackPower, 0);
    blast->setTag(kTagBlast);
    blast->SetRemove(false);
    blast->SetFaceDirection(true);
    blast->setPosition(getPosition());
    battle->addChild(blast, getZOrder());
    blast->PlayAnim(false);
    blast->runAction(
        eng::Sequence::create(eng::Delay::create(kBlastSeconds),
                              eng::CallbackAction::create(this, &GGUnitEnemyM::onFinishEnemyFire)));
    battle->RegisterEnemyFire(blast);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kSoundBlast, false);
}

void GGUnitEnemyM::onFinishEnemyFire(eng::Node* node) {
    if (UnitBattleLayer* layer = UnitBattleLayer::Find()) {
        layer->onFinishEnemyFire(node);
    }
}

std::string GGUnitEnemyM::describe() const {
    return "GGUnitEnemyM";
}
