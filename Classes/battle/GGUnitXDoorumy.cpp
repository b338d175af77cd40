/*
 * Runs a floating X-Man that releases balloons in bursts. SetInfo loads the wait, the interval and
 * the burst size from the skill. Once the appear animation ends, a helper node starts bobbing and
 * update copies its position onto the unit. When the attack wind-up ends, the phase becomes
 * kPhaseAttack; update then counts the shared drop timer and calls Attack, and the last drop of a
 * burst sends the unit back to idle.
 */
#include "battle/GGUnitXDoorumy.h"

#include "actions/ActionJump.h"
#include "actions/ActionMove.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/GGObject.h"
#include "battle/XmanField.h"
#include "battle/XmanSharedTimer.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kBalloonReach = 80;

// The drop timer every balloon X-Man shares.
XmanSharedTimer s_DropTimer;

// Gives a whole number from 0 to n - 1, as long as next() is not negative: Roll(410) is at most
// 409.
float Roll(long n) {
    return static_cast<float>(eng::Random::next() % n);
}

} // namespace

bool GGUnitXDoorumy::init() {
    return GGUnitXBase::init();
}

void GGUnitXDoorumy::destroy() {
    StopBobbing();
    GGUnitXBase::destroy();
}

void GGUnitXDoorumy::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(0);
    m_fWait = Skill().DamageDelay;
    m_fInterval = Skill().DamageInterval;
    m_nDropsLeft = Skill().DamageRepeat;
}

void GGUnitXDoorumy::StartBobbing() {
    StopBobbing();
    eng::Node* node = eng::Node::create();
    if (!node) {
        return;
    }
    node->setPosition(getPosition());
    eng::ActionInterval* bob = nullptr;
    // A JumpBy with a zero offset ends where it began, so the endless loop does not drift. The
    // ally dips 60 and then rises 100 in a two-second cycle; the enemy dips 200 and comes back in
    // four seconds.
    if (m_bAlliance) {
        bob = eng::Sequence::create(eng::JumpBy::create(1, eng::Vec2(), -60, 1),
                                    eng::JumpBy::create(1, eng::Vec2(), 100, 1));
    } else {
        bob = eng::JumpBy::create(4, eng::Vec2(), -200, 1);
    }
    node->runAction(eng::RepeatForever::create(bob));
    addChild(node);
    m_Bobbing = node;
}

void GGUnitXDoorumy::StopBobbing() {
    if (m_Bobbing) {
        m_Bobbing->stopAllActions();
        // m_Bobbing still holds a reference here, so the node outlives its removal from the parent
        // until reset().
        m_Bobbing->removeFromParent(true);
        m_Bobbing.reset();
    }
}

void GGUnitXDoorumy::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(33);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        break;
    case kAnimState_XmanAttack_b:
        PlayXmanSound(34);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 35);
        StopBobbing();
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXDoorumy::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_XmanAppear) {
        StartBobbing();
    }
    FinishAttackAnim(node, [this] {
        m_nPhase = kPhaseAttack;
        ChangeAnim(kAnimState_XmanAttack_b, true);
    });
}

void GGUnitXDoorumy::onFinishAction(eng::Node*) {
    GGUnit::ChangeAnim(kAnimState_XmanIdle, false);
}

void GGUnitXDoorumy::onFinishBallonAction(eng::Node* node) {
    XmanField::RemoveObject(dynamic_cast<GGObject*>(node));
}

void GGUnitXDoorumy::update(float dt) {
    // The helper is a child of the unit but began at the unit's own position, so its position is
    // read as the unit's. This also runs while the unit is hidden.
    if (m_Bobbing) {
        setPosition(m_Bobbing->getPosition());
    }
    if (!isVisible()) {
        return;
    }
    if (!IdleWait(dt, &m_fWait, Count::kDown) && m_nPhase == kPhaseAttack) {
        // Each attacker adds its own dt to this one timer: two attacking together fill a 1-second
        // interval in half a second, and the one that crosses it drops.
        float& timer = s_DropTimer.LoadedValue(m_fInterval);
        timer += dt;
        if (timer >= m_fInterval) {
            timer = 0;
            --m_nDropsLeft;
            Attack();
            if (m_nDropsLeft <= 0) {
                // The next attack phase drops at once.
                m_nPhase = kPhaseWait;
                timer = m_fInterval;
                m_nDropsLeft = Skill().DamageRepeat;
                ChangeAnim(kAnimState_XmanIdle, false);
            }
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXDoorumy::Attack() {
    if (!IsPlaying()) {
        return;
    }
    const float y = getPositionY();
    const eng::Vec2 start(getPositionX() + (m_bAlliance ? -kBalloonReach : kBalloonReach), y);
    GGObject* balloon = XmanField::DropObject(this, kAnimObj_Balloon, kTagBalloon, start);
    if (!balloon) {
        return;
    }
    // The balloon flies level at the height of its start, to x 217-626 for an ally and 420-619 for
    // an enemy, in 10 to 14.9 seconds.
    float x = 0;
    if (m_bAlliance) {
        balloon->setFlippedX(true);
        balloon->SetHitBirds(true);
        x = 217 + Roll(410);
    } else {
        x = 420 + Roll(200);
    }
    balloon->runAction(eng::MoveTo::create((100 + Roll(50)) * 0.1f, eng::Vec2(x, y)));
}

std::string GGUnitXDoorumy::describe() const {
    return "GGUnitXDoorumy";
}
