/*
 * Swings a large pendulum once across the field when the first attack animation ends. The finished
 * animation stops the running loop sound, enters the attack phase and calls Attack, which poses
 * the pendulum and launches it with a single eased rotation. The unit's side mirrors the picture,
 * the starting angle and the direction, and also sets the swing's length.
 */
#include "battle/GGUnitXVizen.h"

#include "actions/ActionRotate.h"
#include "actions/EaseRate.h"
#include "battle/EffAnim.h"
#include "battle/EffBattleLayer.h"
#include "data/ListSkillData.h"

#include <algorithm>

namespace {

constexpr int kEffPendulum = 92;
constexpr int kTagPendulum = 242;
constexpr int kZPendulum = 61;
constexpr float kSwingEase = 4;
constexpr float kSwingAngle = 180;
constexpr float kStartAngle = 95;
const eng::Vec2 kPivot(326, 806);

} // namespace

void GGUnitXVizen::onFinishAnim(eng::Node* node) {
    if (GetAnimState() == kAnimState_XmanAttack_a) {
        StopXmanLoopSound();
        m_nPhase = kPhaseAttack;
        Attack();
    }
    FinishCycleAnim(node, false);
}

float GGUnitXVizen::SwingTime() const {
    const float duration = Skill().DamageDuration;
    // A DamageDuration of 3 gives an alliance swing of 2 s; one of 0.5 is clamped to 0.
    return m_bAlliance ? std::max(duration - 1, 0.0f) : duration;
}

void GGUnitXVizen::Attack() {
    if (!IsPlaying()) {
        return;
    }
    EffAnim* pendulum = MakeWeapon(kEffPendulum, kTagPendulum);
    if (!pendulum) {
        return;
    }
    pendulum->setPosition(kPivot);
    pendulum->setScale(2);
    // The anchor at the top centre makes the rotation turn about the pivot instead of the sprite's
    // middle.
    pendulum->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    pendulum->SetFaceDirection(true);
    pendulum->setFlippedX(m_bAlliance);
    pendulum->setRotation(m_bAlliance ? -kStartAngle : kStartAngle);
    // The alliance swing runs from -95 to 85 degrees, the enemy swing from 95 to -85.
    const float sweep = m_bAlliance ? kSwingAngle : -kSwingAngle;
    LaunchWeapon(pendulum, EffBattleLayer::FindLayerNode(), kZPendulum,
                 eng::EaseIn::create(eng::RotateBy::create(SwingTime(), sweep), kSwingEase));
}

std::string GGUnitXVizen::describe() const {
    return "GGUnitXVizen";
}
