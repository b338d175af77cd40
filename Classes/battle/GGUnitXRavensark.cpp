/*
 * Throws volleys of three blades for a limited attack time, then goes back to waiting. SetInfo
 * loads the wait, the shot interval and the attack time; update runs them down, and the end of
 * "_attack_a" opens the phase in which volleys are thrown. On the alliance side the unit also
 * registers a shield rectangle when it appears and withdraws it when it leaves.
 */
#include "battle/GGUnitXRavensark.h"

#include "actions/ActionMove.h"
#include "base/Random.h"
#include "battle/DefenceData.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

#include <cmath>

namespace {

constexpr int kEffBlade = 90;
constexpr int kTagBlade = 240;
constexpr int kZBlade = 49;
constexpr int kBlades = 3;
const eng::Size kShield(120, 220);
const eng::Vec2 kMuzzle(0, 20);
const eng::Vec2 kEnemyMuzzle(0, 60);
constexpr float kAllianceTargetX = -20;
const eng::Vec2 kEnemyTargets[kBlades] = {{90, -100}, {90, 0}, {90, 100}};

PlayScene* Battle() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

// 1 to 3.9 s in tenths.
float FlightTime() {
    return static_cast<float>(10 + eng::Random::next() % 30) * 0.1f;
}

} // namespace

void GGUnitXRavensark::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    m_fWait = Skill().DamageDelay;
    m_fShotTimer = Skill().DamageInterval;
    m_fAttackTime = Skill().DamageDuration;
}

void GGUnitXRavensark::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 105;
    switch (state) {
    case kAnimState_XmanAppear:
        // The rectangle is centred on the position held at this moment: at (500, 300) it starts at
        // (440, 190) and is 120 by 220.
        if (PlayScene* battle = Battle(); battle && m_bAlliance) {
            DefenceData shield;
            shield.id = m_nID;
            shield.kind = kDefenceKind_Unit;
            shield.rect = eng::Rect(getPositionX() - kShield.width / 2, getPositionY() - kShield.height / 2,
                                    kShield.width, kShield.height);
            shield.owner = this;
            battle->AddDefenceRect(m_nID, shield);
        }
        break;
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        PlayXmanSound(42);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        // Must use the same kind and id as the registration in "_appear", because the entry names
        // this unit as its owner.
        if (PlayScene* battle = Battle(); battle && m_bAlliance) {
            battle->RemoveDefenceRect(kDefenceKind_Unit, m_nID);
        }
        EndCycle(state, 45);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXRavensark::onFinishAnim(eng::Node* node) {
    // ChangeAnim leaves the phase alone for "_attack_a", so no volley starts until that animation
    // has ended.
    if (GetAnimState() == kAnimState_XmanAttack_a) {
        m_nPhase = kPhaseAttack;
    }
    FinishCycleAnim(node, true);
}

void GGUnitXRavensark::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (!IdleWait(dt, &m_fWait, Count::kDown) && m_nPhase == kPhaseAttack) {
        // Tested before the subtraction, so the end is seen one frame after the time drops below
        // zero. With 2 s and frames of 0.5 s, the fourth frame leaves 0, the fifth -0.5, and the
        // sixth goes idle.
        if (m_fAttackTime < 0) {
            m_fAttackTime = Skill().DamageDuration;
            ChangeAnim(kAnimState_XmanIdle, false);
        }
        m_fAttackTime -= dt;
        m_fShotTimer -= dt;
        if (m_fShotTimer <= 0) {
            m_fShotTimer = Skill().DamageInterval;
            Attack();
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXRavensark::Attack() {
    if (!IsPlaying()) {
        return;
    }
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    for (int i = 0; i < kBlades; ++i) {
        EffAnim* blade = MakeWeapon(kEffBlade, kTagBlade);
        if (!blade) {
            return;
        }
        eng::Vec2 start = getPosition() + kEnemyMuzzle;
        // Enemy blades fan out around the cannon, 100 points apart in height: a cannon at (240,
        // 90) gives targets (330, -10), (330, 90) and (330, 190).
        eng::Vec2 target = GGGameData::sharedGameData()->m_CannonPos + kEnemyTargets[i];
        if (m_bAlliance) {
            start = getPosition() + kMuzzle;
            target = eng::Vec2(kAllianceTargetX, static_cast<float>(20 + eng::Random::next() % 620));
            const eng::Vec2 d = start - target;
            blade->setFlippedX(true);
            // d points from the target back to the start. A level shot gives atan2 0 and a
            // rotation of -90; a target equally far left and down gives 45 and so -45.
            blade->setRotation(-(90 - std::atan2(d.y, d.x) * 180 / 3.1415926535f));
        }
        blade->setPosition(start);
        // Each blade draws its own flight time, so the three of one volley arrive apart.
        LaunchWeapon(blade, layer, kZBlade, eng::MoveTo::create(FlightTime(), target));
    }
}

std::string GGUnitXRavensark::describe() const {
    return "GGUnitXRavensark";
}
