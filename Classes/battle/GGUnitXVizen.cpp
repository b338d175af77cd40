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

void GGUnitXVizen::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    m_fWait = Skill().DamageDelay;
}

void GGUnitXVizen::ChangeAnim(_kAnimState state, bool loop) {
    m_fHeightOffset = 62;
    switch (state) {
    case kAnimState_XmanIdle:
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        PlayXmanSound(52);
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 53);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXVizen::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAppear:
        ChangeAnim(kAnimState_XmanAttack_a, false);
        break;
    case kAnimState_XmanAttack_a:
        StopXmanLoopSound();
        m_nPhase = kPhaseAttack;
        Attack();
        ChangeAnim(kAnimState_XmanAttack_b, false);
        break;
    case kAnimState_XmanAttack_b:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        GGUnitXBase::onFinishAnim(node);
        break;
    }
}

void GGUnitXVizen::onFinishEffAnim(eng::Node* node) {
    StopXmanLoopSound();
    GGUnitXBase::onFinishEffAnim(node);
}

void GGUnitXVizen::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (m_nPhase == kPhaseWait && WaitCountingDown(dt, &m_fWait)) {
        ChangeAnim(kAnimState_XmanAttack_a, false);
    }
    GGUnitXBase::update(dt);
}

float GGUnitXVizen::SwingTime() const {
    const float duration = Skill().DamageDuration;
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
    pendulum->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    pendulum->SetFaceDirection(true);
    pendulum->setFlippedX(m_bAlliance);
    pendulum->setRotation(m_bAlliance ? -kStartAngle : kStartAngle);
    const float sweep = m_bAlliance ? kSwingAngle : -kSwingAngle;
    LaunchWeapon(pendulum, EffBattleLayer::FindLayerNode(), kZPendulum,
                 eng::EaseIn::create(eng::RotateBy::create(SwingTime(), sweep), kSwingEase));
}

std::string GGUnitXVizen::describe() const {
    return "GGUnitXVizen";
}
