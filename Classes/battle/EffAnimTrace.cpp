/*
 * Flies the homing missile from the battle loop's update calls. SetInfo enters it in the battle
 * layer's list and onFinishAnim takes it out again. In between, update starts the first curve,
 * tests for a hit and re-aims once a second through FindTarget and RefreshMove. These share
 * m_TargetPos, the end of the curve, and m_nTargetID, which picks the hit test: none at -1, the
 * square around the fixed point at 0, one unit above 0.
 */
#include "battle/EffAnimTrace.h"

#include "actions/ActionBezier.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffBattleLayer.h"
#include "battle/EffUnitQuery.h"
#include "data/GGGameData.h"

namespace {

const eng::Vec2 kNoTargetAim(480, 120);
constexpr int kEffectZOrder = 51;
constexpr int kMarkerTag = 200;
constexpr int kExplosionTag = 164;
constexpr int kMarkerSound = 37;
constexpr float kReaimSeconds = 1.0f;

// A one-shot effect on the battle layer, when there is one.
void PlayOnBattleLayer(_kAnimEff effect, int tag, const eng::Vec2& at, float scale) {
    eng::Node* layer = EffBattleLayer::FindLayerNode();
    EffAnim* eff = layer ? EffAnim::create() : nullptr;
    if (!eff) {
        return;
    }
    // Zero damage and zero percent keep the marker and the explosion from counting as damaging
    // weapons.
    eff->SetInfo(effect, 0, 0, 0);
    eff->setTag(tag);
    eff->setPosition(at);
    eff->setScale(scale);
    layer->addChild(eff, kEffectZOrder);
    eff->PlayAnim(false);
}

} // namespace

bool EffAnimTrace::init() {
    if (!EffAnim::init()) {
        return false;
    }
    m_nTargetID = -1;
    m_bStarted = false;
    m_TargetPos = kNoTargetAim;
    m_fElapsed = 0;
    return true;
}

void EffAnimTrace::SetInfo(_kAnimEff effect, int id, int, float damage, float percent) {
    EffAnim::SetInfo(effect, id, damage, percent);
    if (EffBattleLayer* layer = EffBattleLayer::Find()) {
        layer->AddTraceEffAnim(this);
    }
    m_fElapsed = 0;
}

GGUnit* EffAnimTrace::FindTarget() {
    EffUnitQuery::Target target;
    bool found = false;
    if (EffUnitQuery* units = EffUnitQuery::Installed()) {
        const int first = units->GetFirstGenerateID();
        const int last = units->GetLastGenerateID();
        // With first 3 and last 7 the remainder is 0 to 3, so the search starts at an id from 3 to
        // 6. When last is not above first, the modulus would be zero or negative, so first is
        // used.
        const int from =
            last > first ? first + static_cast<int>(eng::Random::next() % (last - first)) : first;
        found = units->FindTargetUnit(from, &target);
    }
    if (!found) {
        // 0, unlike the initial -1, makes update test the aim square.
        m_nTargetID = 0;
        m_TargetPos = kNoTargetAim;
        return nullptr;
    }
    const eng::Vec2 at(target.x, target.y);
    PlayOnBattleLayer(kAnimEff_Fx_target_01, kMarkerTag, at, 1.4f);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kMarkerSound, false);
    m_nTargetID = target.id;
    m_TargetPos = at;
    return target.unit;
}

void EffAnimTrace::RefreshMove() {
    // Two curves running together would both set the position.
    stopAllActions();
    const float ax = m_TargetPos.x;
    const float ay = m_TargetPos.y;
    // Curve out on the far side of the aim point, then drop onto it.
    const float side = ax - getPositionX() > 0 ? 1.0f : -1.0f;
    eng::BezierPath path;
    // From x 300 to the aim point (480, 120), side is 1 and the control points are (610, 270) and
    // (630, 370).
    path.control1 = eng::Vec2(ax + side * 130, ay + 150);
    path.control2 = eng::Vec2(ax + side * 150, ay + 250);
    path.end = m_TargetPos;
    runAction(eng::BezierTo::create(m_nTargetID <= 0 ? 1.0f : 0.5f, path));
}

bool EffAnimTrace::HitsAimSquare() const {
    const eng::Size size = getContentSize();
    const eng::Rect square(m_TargetPos.x - 25, m_TargetPos.y - 25, 25, 25);
    const eng::Rect body(getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width / 2,
                         size.height / 2);
    return GGCommonUtil::CollisionRect(square, body);
}

void EffAnimTrace::update(float dt) {
    if (m_bRemove || GGGameData::sharedGameData()->PlayState != kPlayState_Play) {
        return;
    }
    m_fElapsed += dt;
    // The flight waits until the sprite has a width, which the hit tests also depend on.
    if (!m_bStarted && getContentSize().width > 0) {
        m_bStarted = true;
        RefreshMove();
    }
    if (m_nTargetID >= 0) {
        bool hit = false;
        if (m_nTargetID > 0) {
            EffUnitQuery* units = EffUnitQuery::Installed();
            // The cast selects the one-unit overload; a plain int would be ambiguous between bool
            // and long.
            hit = units && units->CollisionUnit(this, static_cast<long>(m_nTargetID));
        } else {
            hit = HitsAimSquare();
        }
        if (hit) {
            m_bRemove = true;
            // onFinishAnim may free this missile: only the copy of the aim point is used after it.
            const eng::Vec2 aim = m_TargetPos;
            onFinishAnim(this);
            PlayOnBattleLayer(kAnimEff_Fx_explosion_missile_01, kExplosionTag, aim, 1.0f);
            return;
        }
    }
    if (m_fElapsed >= kReaimSeconds) {
        m_fElapsed = 0;
        // The search must come first: RefreshMove takes the end point and the flight time from its
        // result.
        FindTarget();
        RefreshMove();
    }
    FaceAimPoint();
}

void EffAnimTrace::onFinishAnim(eng::Node* node) {
    // Leaving the list and the parent may drop the last other reference, so this one keeps the
    // missile alive until the base call returns.
    const eng::RefPtr<EffAnimTrace> self(this);
    if (EffBattleLayer* layer = EffBattleLayer::Find()) {
        layer->RemoveTraceEffAnim(this);
    }
    EffAnim::onFinishAnim(node);
}
