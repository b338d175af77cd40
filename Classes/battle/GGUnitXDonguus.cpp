/*
 * Runs an X-Man that attacks with its own body, leaping at the target and returning on a curve.
 * The idle wait leads to attack_a, whose end calls Attack; that starts attack_b, which opens the
 * attack phase, and queues the whole flight as one sequence. While the phase lasts, update deals
 * the hits: the ally knocks enemies back, and the enemy tests its box against the cannon. The
 * sequence's last call-back returns the unit to idle and so closes the phase.
 */
#include "battle/GGUnitXDonguus.h"

#include "actions/ActionBezier.h"
#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/EaseExponential.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "battle/XmanField.h"
#include "data/GGGameData.h"

namespace {

constexpr float kStandOffset = 15;
constexpr float kLeapOffset = 25;
constexpr float kEndOffset = 70;
constexpr float kCannonBox = 100;
constexpr float kBoxScale = 0.6f;

// The leap's test rectangle: from the centre less half the size, half the size wide and high.
eng::Rect HitBox(const eng::Vec2& centre, float w, float h) {
    return eng::Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w * 0.5f, h * 0.5f);
}

} // namespace

void GGUnitXDonguus::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kStandOffset);
    // This wait counts up, so it starts from 0.
    m_fWaitTimer = 0;
    m_bLandedHit = false;
}

void GGUnitXDonguus::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        SetHeightOffset(kLeapOffset);
        PlayXmanSound(9);
        break;
    case kAnimState_XmanAttack_b:
        HideHPGauge();
        // The phase has to leave the wait here, or the idle wait would go on counting in the air
        // and start another attack_a.
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 12);
        SetHeightOffset(kEndOffset);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXDonguus::onFinishAnim(eng::Node* node) {
    FinishAttackAnim(node, [this] { Attack(); });
}

void GGUnitXDonguus::update(float dt) {
    if (!isVisible()) {
        return;
    }
    // The phase lasts until the unit is back at its place, so hits are possible on the return
    // flight too. For the enemy the flag ends the test after the first hit.
    if (!IdleWait(dt, &m_fWaitTimer, Count::kUp) && m_nPhase == kPhaseAttack && !m_bLandedHit) {
        if (m_bAlliance) {
            // Every frame of the leap: the knockback damage follows the frame rate.
            GGUnitManager::sharedUnitManager()->KnockbackEnemy(this, GetSkillData());
        } else {
            CheckCannonHit();
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXDonguus::CheckCannonHit() {
    // 100 * 0.6 gives 60, which HitBox halves for the width and height: a cannon at (200, 100)
    // gets the rectangle from (170, 70) to (200, 100).
    const float cannon = kCannonBox * kBoxScale;
    const eng::Size& size = getContentSize();
    const eng::Rect cannonBox = HitBox(GGGameData::sharedGameData()->m_CannonPos, cannon, cannon);
    const eng::Rect ownBox = HitBox(getPosition(), size.width * kBoxScale, size.height * kBoxScale);
    if (!GGCommonUtil::CollisionRect(cannonBox, ownBox)) {
        return;
    }
    // Set once the boxes meet, even if there is no battle to take the damage, so that a leap of
    // many frames counts one hit.
    m_bLandedHit = true;
    if (PlayScene* battle = XmanField::Battle()) {
        battle->SetDamageToCannon(m_fAttackPower);
    }
}

void GGUnitXDonguus::Attack() {
    if (!IsPlaying()) {
        return;
    }
    // Cleared for each leap, or the enemy could hit the cannon only once in its life.
    m_bLandedHit = false;
    ChangeAnim(kAnimState_XmanAttack_b, true);
    // Taken before the leap moves the unit, as the curve must end at this place for the next
    // attack to start from it.
    const eng::Vec2 start = getPosition();
    eng::FiniteTimeAction* leap = nullptr;
    eng::BezierPath back;
    back.end = start;
    if (m_bAlliance) {
        leap = eng::EaseExponentialIn::create(eng::MoveTo::create(0.8f, eng::Vec2(50, 100)));
        back.control1 = eng::Vec2(100, 400);
        back.control2 = eng::Vec2(50, 700);
    } else {
        // With the cannon at (200, 100) the leap ends at (210, 100), and the curve back is drawn
        // by (160, 400) and (210, 700).
        const eng::Vec2 target = GGGameData::sharedGameData()->m_CannonPos + eng::Vec2(10, 0);
        leap = eng::EaseExponentialIn::create(eng::MoveTo::create(0.4f, target));
        back.control1 = target + eng::Vec2(-50, 300);
        back.control2 = target + eng::Vec2(0, 600);
    }
    // The ally is away for 0.8 + 0.8 = 1.6 seconds, the enemy for 0.4 + 0.8 = 1.2, with the quake
    // between the two parts.
    runAction(eng::Sequence::create(leap, eng::CallbackAction::create(this, &GGUnitXDonguus::AfterCollison),
                                    eng::BezierTo::create(0.8f, back),
                                    eng::CallbackAction::create(this, &GGUnitXDonguus::AfterAttack)));
}

// Called at the end of the leap whether or not anything was hit.
void GGUnitXDonguus::AfterCollison(eng::Node*) {
    GGStageManager::sharedStageManager()->EarthQuake(0.2f, 10, 2);
}

void GGUnitXDonguus::AfterAttack(eng::Node*) {
    StopXmanLoopSound();
    ChangeAnim(kAnimState_XmanIdle, false);
}

std::string GGUnitXDonguus::describe() const {
    return "GGUnitXDonguus";
}
