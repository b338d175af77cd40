/*
 * Runs a floating X-Man that releases bombs three at a time. A child node carries the bobbing
 * motion, and update copies its position onto the unit before anything else. The idle wait leads
 * to attack_a, and the end of attack_a opens the attack phase. In that phase a timer held in a
 * static object paces the drops until the count runs out and the unit goes back to idle.
 */
#include "battle/GGUnitXBolt.h"

#include "actions/ActionJump.h"
#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/ActionTint.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "battle/EffAnim.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffBomb = 87;
constexpr int kTagBomb = 237;
constexpr int kZBomb = 49;
constexpr float kFall = 1;
constexpr float kBombScale = 2;
constexpr float kMuzzleX = 70;
constexpr float kAllianceTargetX = -20;
constexpr float kAllianceTargetY = 40;
// One entry per bomb of a drop: the three start at the same point and spread by target height, for
// the ally 240, 140 and 40.
const float kDropHeights[3] = {200, 100, 0};

} // namespace

// Bolts attacking at the same time add their dt to the same timer, and the one whose update brings
// it to the interval makes the drop.
XmanSharedTimer GGUnitXBolt::s_DropTimer;

void GGUnitXBolt::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    m_fWait = Skill().DamageDelay;
    m_nDropsLeft = Skill().DamageRepeat;
}

void GGUnitXBolt::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 0;
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(36);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        break;
    case kAnimState_XmanAttack_b:
        PlayXmanSound(37);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        // From here on update no longer moves the unit, so the end animation plays where the unit
        // stood.
        StopBobbing();
        EndCycle(state, 38);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXBolt::onFinishAnim(eng::Node* node) {
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_XmanAppear) {
        StartBobbing();
    } else if (state == kAnimState_XmanAttack_a) {
        // Until this point the phase is still the one from before the attack, so no drop can fall
        // during attack_a.
        m_nPhase = kPhaseAttack;
    }
    FinishCycleAnim(node, true);
}

// The node stands where the unit stood and jumps in place; the unit takes its position every frame.
void GGUnitXBolt::StartBobbing() {
    StopBobbing();
    m_pBob = eng::Node::create();
    if (!m_pBob) {
        return;
    }
    m_pBob->setPosition(getPosition());
    // The jumps have no offset and end where they began, so the loop does not drift. A negative
    // height goes down: the ally dips 60 and then rises 60, one second each, while the enemy dips
    // 200 and returns within 4 seconds.
    eng::ActionInterval* bob = m_bAlliance ? static_cast<eng::ActionInterval*>(eng::Sequence::create(
                                                 eng::JumpBy::create(1, eng::Vec2(0, 0), -60, 1),
                                                 eng::JumpBy::create(1, eng::Vec2(0, 0), 60, 1)))
                                           : eng::JumpBy::create(4, eng::Vec2(0, 0), -200, 1);
    m_pBob->runAction(eng::RepeatForever::create(bob));
    // Although the node is a child of the unit, its position is in the coordinates of the unit's
    // parent, as it was copied from the unit.
    addChild(m_pBob);
}

void GGUnitXBolt::StopBobbing() {
    if (m_pBob) {
        m_pBob->stopAllActions();
        m_pBob->removeFromParent(true);
        // The pointer owns nothing and the removal may free the node, so it must be cleared before
        // update tests it again.
        m_pBob = nullptr;
    }
}

void GGUnitXBolt::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (m_pBob) {
        // While the node exists, a position set on the unit from elsewhere is overwritten on the
        // next visible frame.
        setPosition(m_pBob->getPosition());
    }
    if (!IdleWait(dt, &m_fWait, Count::kDown) && m_nPhase == kPhaseAttack) {
        const float interval = Skill().DamageInterval;
        float& timer = s_DropTimer.LoadedValue(interval);
        timer += dt;
        if (timer >= interval) {
            timer = 0;
            Attack();
            // The drop is counted even if Attack released nothing because the battle was not being
            // played.
            if (--m_nDropsLeft <= 0) {
                m_nPhase = kPhaseWait;
                // The next attack phase drops at once.
                timer = interval;
                m_nDropsLeft = Skill().DamageRepeat;
                ChangeAnim(kAnimState_XmanIdle, false);
            }
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXBolt::Attack() {
    if (!IsPlaying()) {
        return;
    }
    for (float n : kDropHeights) {
        EffAnim* bomb = MakeWeapon(kEffBomb, kTagBomb);
        if (!bomb) {
            return;
        }
        // An ally at (500, 300) starts its bombs at (430, 300), the first flying to (-20, 240); an
        // enemy there starts them at (570, 300).
        eng::Vec2 start = getPosition();
        eng::Vec2 target = GGGameData::sharedGameData()->m_CannonPos + eng::Vec2(60, n);
        if (m_bAlliance) {
            start.x -= kMuzzleX;
            target = eng::Vec2(kAllianceTargetX, kAllianceTargetY + n);
        } else {
            start.x += kMuzzleX;
        }
        bomb->setScale(kBombScale);
        bomb->setPosition(start);
        // The three actions last one second together, and the scale ends at the size the bomb
        // already has.
        LaunchWeapon(bomb, getParent(), kZBomb,
                     eng::Spawn::create(eng::MoveTo::create(kFall, target),
                                        eng::ScaleTo::create(kFall, kBombScale),
                                        eng::TintTo::create(kFall, 255, 255, 255)));
    }
}

std::string GGUnitXBolt::describe() const {
    return "GGUnitXBolt";
}
