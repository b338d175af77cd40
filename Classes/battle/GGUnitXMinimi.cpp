/*
 * Moves a wall to its post and keeps it there as an obstacle. During the move animation update
 * shifts it sideways, then switches it to idle, where the ally knocks enemies back and goes on
 * testing for contact. The ally also registers a defence rectangle with the battle when it appears
 * and removes it when it disappears or dies.
 */
#include "battle/GGUnitXMinimi.h"

#include "battle/DefenceData.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "battle/XmanField.h"

namespace {

constexpr float kStandOffset = 10;
constexpr float kMoveOffset = 27;
constexpr float kEndOffset = 35;
constexpr float kWallWidth = 100;
constexpr float kWallHeight = 170;

} // namespace

bool GGUnitXMinimi::init() {
    return GGUnitXBase::init();
}

void GGUnitXMinimi::destroy() {
    GGUnitXBase::destroy();
}

void GGUnitXMinimi::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kStandOffset);
    setTag(kTagWall);
}

void GGUnitXMinimi::DropDefenceRect() {
    // An enemy wall registers no rectangle, so it gets a null battle here and nothing is removed.
    if (PlayScene* battle = m_bAlliance ? XmanField::Battle() : nullptr) {
        battle->RemoveDefenceRect(kDefenceKind_Unit, m_nID);
    }
}

void GGUnitXMinimi::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanAppear:
        if (PlayScene* battle = m_bAlliance ? XmanField::Battle() : nullptr) {
            DefenceData data;
            data.id = m_nID;
            data.kind = kDefenceKind_Unit;
            // The rectangle is centred on the wall: at (700, 200) it spans x 650-750 and y
            // 115-285. DropDefenceRect finds it again by the same kind and id, so m_nID must not
            // change in between.
            data.rect = eng::Rect(getPositionX() - kWallWidth * 0.5f, getPositionY() - kWallHeight * 0.5f,
                                  kWallWidth, kWallHeight);
            data.owner = this;
            battle->AddDefenceRect(m_nID, data);
        }
        break;
    case kAnimState_XmanMove:
        StartXmanLoopSound(3);
        SetHeightOffset(kMoveOffset);
        HideHPGauge();
        // The wall cannot be hurt on its way; reaching idle lifts this.
        SetImmortal(true);
        m_nPhase = kPhaseMove;
        break;
    case kAnimState_XmanIdle:
        SetImmortal(false);
        m_nPhase = kPhaseWait;
        if (m_bAlliance) {
            GGUnitManager::sharedUnitManager()->KnockbackEnemy(this, GetSkillData());
        }
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 4);
        DropDefenceRect();
        SetHeightOffset(kEndOffset);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXMinimi::onFinishAnim(eng::Node* node) {
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXMinimi::update(float dt) {
    if (!isVisible()) {
        return;
    }
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_XmanMove && m_nPhase == kPhaseMove) {
        const float x = getPositionX();
        // The post is tested before the step, so the wall may stop up to one step past it: an ally
        // at 661.5 with a step of 1 moves to 660.5 and turns idle on the next frame.
        const bool walking = m_bAlliance ? x > kAlliancePostX : x < kEnemyPostX;
        if (walking) {
            setPositionX(x + (m_bAlliance ? -m_fSpeed : m_fSpeed) * dt);
        } else {
            // The idle case does not stop the walking sound, so it has to end here.
            StopXmanLoopSound();
            ChangeAnim(kAnimState_XmanIdle, false);
        }
    } else if (state == kAnimState_XmanIdle && m_bAlliance) {
        // Every enemy touching the wall takes its tag and stands still for the frame.
        GGUnitManager::sharedUnitManager()->CollisionUnit(this, true);
    }
    GGUnitXBase::update(dt);
}

std::string GGUnitXMinimi::describe() const {
    return "GGUnitXMinimi";
}
