/*
 * Drives an X-Man that waits, winds up and then fires pairs of arrows until its attack time is
 * used up. ChangeAnim sets the phase, update counts time by that phase and calls Attack, and
 * onFinishAnim fixes the aim between wind-up and firing.
 */
#include "battle/GGUnitXAgrius.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/Spawn.h"
#include "battle/EffAnim.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kEffArrow = 93;
constexpr int kTagArrow = 243;
constexpr int kZAllianceArrow = 47;
constexpr int kZEnemyArrow = 44;
constexpr float kFlight = 0.5f;
constexpr float kFadeIn = 0.2f;
constexpr float kHighY = 620;
const eng::Vec2 kMuzzle(-70, 40);
const eng::Vec2 kEnemyMuzzle(70, 40);
constexpr float kAllianceTargetX = -50;
constexpr float kAllianceLowY = 100;
constexpr float kEnemyTargetX = 980;

} // namespace

XmanSharedTimer GGUnitXAgrius::s_ShotTimer;

void GGUnitXAgrius::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    // Needs the skill row, so SetSkillData must come before SetInfo.
    m_fAttackTime = Skill().DamageDuration;
    m_fAimHeight = 0;
}

void GGUnitXAgrius::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 76;
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(58);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(59);
        break;
    case kAnimState_XmanAttack_b:
        StartXmanLoopSound(60);
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 61);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXAgrius::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_XmanAttack_a) {
        // The cannon's height is read once, as the wind-up ends, so the low arrows of that attack
        // do not follow a moving cannon. This comes before FinishCycleAnim, which may change the
        // state tested here.
        m_fAimHeight = m_bAlliance ? 0 : GGGameData::sharedGameData()->m_CannonPos.y;
    }
    FinishCycleAnim(node, true);
}

void GGUnitXAgrius::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (!IdleWait(dt, &m_fWait, Count::kUp) && m_nPhase == kPhaseAttack) {
        m_fAttackTime -= dt;
        if (m_fAttackTime < 0) {
            // Refilled now so that the next attack starts with its full time.
            m_fAttackTime = Skill().DamageDuration;
            ChangeAnim(kAnimState_XmanIdle, false);
        } else {
            // Each attacking Agrius adds its own dt, so two of them fill the interval twice as
            // fast, and the one that crosses it fires. The remainder is kept: 1.03 against an
            // interval of 1 leaves 0.03.
            s_ShotTimer.value += dt;
            if (s_ShotTimer.value > Skill().DamageInterval) {
                s_ShotTimer.value -= Skill().DamageInterval;
                Attack(0);
                Attack(1);
            }
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXAgrius::Attack(int k) {
    if (!IsPlaying()) {
        return;
    }
    EffAnim* arrow = MakeWeapon(kEffArrow, kTagArrow);
    if (!arrow) {
        return;
    }
    eng::Vec2 start = getPosition() + kEnemyMuzzle;
    eng::Vec2 target(kEnemyTargetX, k == 0 ? kHighY : m_fAimHeight);
    // An ally at (797, 151) shoots from (727, 191) to x -50, at height 620 or 100.
    if (m_bAlliance) {
        start = getPosition() + kMuzzle;
        target = eng::Vec2(kAllianceTargetX, k == 0 ? kHighY : kAllianceLowY);
    }
    arrow->setPosition(start);
    arrow->setRotation(AimRotation(start, target));
    // Starts invisible, as FadeIn brings it up during the first 0.2 of the 0.5 seconds of flight.
    arrow->setOpacity(0);
    LaunchWeapon(arrow, getParent(), m_bAlliance ? kZAllianceArrow : kZEnemyArrow,
                 eng::Spawn::create(eng::MoveTo::create(kFlight, target), eng::FadeIn::create(kFadeIn)));
}

std::string GGUnitXAgrius::describe() const {
    return "GGUnitXAgrius";
}
