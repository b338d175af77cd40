/*
 * Runs a thrower that walks along a ledge, climbs down and goes on along a lower ledge or the
 * ground. SetUnitPos picks a descent lane from the battle mode and slot; from then on update
 * alternates between walking to that lane and descending, until Land sets no further lane.
 * m_UnitPos and m_DescentLane carry this route from step to step, and ChangeAnim reads m_UnitPos
 * to choose ledge animations, so the slot has to be stored before the state changes. Alongside the
 * route, update also drives the fading of the invisible variant.
 */
#include "battle/GGUnitEnemyA.h"

#include "actions/ActionFade.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "battle/EnemyStateOffset.h"
#include "battle/EnemyThrowCycle.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"

namespace {

constexpr EnemyStateOffset kOffsets[] = {
    {kAnimState_Attack_a, 45, false},    {kAnimState_Attack_b, 45, false},
    {kAnimState_NSAttack_a, 45, false},  {kAnimState_NSAttack_b, 45, false},
    {kAnimState_Climb, 33, true},        {kAnimState_Descend, 40, false},
    {kAnimState_DieDescend, 85, true},   {kAnimState_Die, 35, true},
    {kAnimState_NSDie, 35, true},        {kAnimState_Run, 37, false},
    {kAnimState_RunWeapon, 37, false},   {kAnimState_NSRun, 37, false},
    {kAnimState_NSRunWeapon, 37, false}, {kAnimState_Knockback_a, 45, true},
    {kAnimState_Knockback_b, 45, true},
};

constexpr float kInitFadeOut = 0.5f;
constexpr float kInitFadeIn = 10;
constexpr float kFirstFadeIn = 0.2f;
// Past kHideX the invisible variant starts to fade out, and from kShowX on it fades back in.
constexpr float kHideX = 120;
constexpr float kHideSeconds = 2;
constexpr float kShowX = 570;
constexpr float kShowSeconds = 1;
constexpr float kGroundY = 190;

// The descent lane of a ledge slot in a battle mode: lane + random mod spread.
struct DescentRow {
    int mode;
    int first;
    int last;
    int lane;
    int spread;
};

// Each row covers the slots first to last of one mode. In the door castle the spread shrinks as
// the lane rises, so a group keeps one upper end: 45 + 3, 46 + 2 and 47 + 1 all stop at lane 47.
constexpr DescentRow kDescentLanes[] = {
    {kStageKind_Extreme, 10, 10, 34, 3},
    {kStageKind_Event, 10, 10, 34, 3},
    {kStageKind_Training, 10, 10, 34, 3},
    {kStageKind_Combo, 10, 10, 34, 3},
    {3, 11, 11, 28, 3},
    {5, 13, 13, 31, 1},
    {5, 12, 12, 32, 2},
    {kStageKind_LastArea, 14, 14, 37, 2},
    {kStageKind_Door, 15, 16, 45, 3},
    {kStageKind_Door, 17, 17, 46, 2},
    {kStageKind_Door, 18, 18, 47, 1},
    {kStageKind_Door, 19, 19, 42, 3},
    {kStageKind_Door, 20, 21, 43, 2},
    {kStageKind_Door, 22, 22, 44, 1},
    {kStageKind_Door, 23, 23, 39, 3},
    {kStageKind_Door, 24, 24, 40, 2},
    {kStageKind_Door, 25, 26, 41, 1},
};

// The result lies in first to first + spread - 1: Lane(34, 3) gives 34, 35 or 36. A spread of 1
// returns first without drawing a random number.
_kUnitPos Lane(int first, int spread) {
    return static_cast<_kUnitPos>(first + (spread > 1 ? static_cast<int>(eng::Random::next() % spread) : 0));
}

int Mode() {
    return GGGameData::sharedGameData()->StageKind;
}

} // namespace

bool GGUnitEnemyA::init() {
    if (!GGUnit::init()) {
        return false;
    }
    runAction(eng::Sequence::create(eng::FadeOut::create(kInitFadeOut), eng::FadeIn::create(kInitFadeIn)));
    return true;
}

// The first matching row wins. With no matching row, m_DescentLane stays as the base call left it.
// In the door castle slot 17 matches lane 46 with spread 2, so the unit heads for lane 46 or 47.
void GGUnitEnemyA::SetUnitPos(_kUnitPos slot) {
    GGUnit::SetUnitPos(slot);
    const int mode = Mode();
    for (const DescentRow& row : kDescentLanes) {
        if (row.mode == mode && slot >= row.first && slot <= row.last) {
            m_DescentLane = Lane(row.lane, row.spread);
            return;
        }
    }
}

_kAnimState GGUnitEnemyA::LedgeForm(_kAnimState state) {
    switch (state) {
    case kAnimState_Attack_a:
        return kAnimState_NSAttack_a;
    case kAnimState_Attack_b:
        return kAnimState_NSAttack_b;
    case kAnimState_Run:
        return kAnimState_NSRun;
    case kAnimState_RunWeapon:
        return kAnimState_NSRunWeapon;
    case kAnimState_Die:
        return kAnimState_NSDie;
    default:
        return state;
    }
}

// The ledge form is chosen before the offset is applied, because the offset table has separate
// entries for the two forms.
void GGUnitEnemyA::ChangeAnim(_kAnimState state, bool loop) {
    if (IsLedge(m_UnitPos)) {
        state = LedgeForm(state);
        if (state == kAnimState_NSDie) {
            // A ledge enemy that dies is seen falling, even the invisible one.
            m_bInvisible = false;
            if (m_nVariant == kVariantInvisible) {
                setOpacity(255);
            }
        }
    }
    ApplyStateOffset(this, state, kOffsets, 0, !m_bInvisible);
    GGUnit::ChangeAnim(state, loop);
}

void GGUnitEnemyA::onFinishAnim(eng::Node* node) {
    // The ground states are tried first, and the ledge states only when that call returns false.
    // The base handler runs last, after any state change made here.
    if (!FinishThrowStep(this, kAnimState_Attack_a, kAnimState_Attack_b, kAnimState_Run)) {
        FinishThrowStep(this, kAnimState_NSAttack_a, kAnimState_NSAttack_b, kAnimState_NSRun);
    }
    GGUnit::onFinishAnim(node);
}

void GGUnitEnemyA::Invisible() {
    SetShowHPBar(false);
}

void GGUnitEnemyA::update(float dt) {
    GGUnit::update(dt);
    // Checked after the base update, so a unit removed during this very frame is not moved or
    // faded any more.
    if (IsRemove()) {
        return;
    }
    if (!m_bFadedIn) {
        m_bFadedIn = true;
        runAction(eng::Sequence::create(eng::FadeOut::create(0), eng::FadeIn::create(kFirstFadeIn)));
    }
    UpdateInvisibility();
    // The state is read once, so a unit that lands in Descend starts walking to its next lane in
    // the following frame, not in this one.
    const _kAnimState state = GetAnimState();
    if (state == kAnimState_Descend) {
        Descend(dt);
    } else if (state == kAnimState_NSRun || state == kAnimState_NSRunWeapon) {
        WalkToDescentLane(dt);
    }
}

void GGUnitEnemyA::UpdateInvisibility() {
    if (m_nVariant != kVariantInvisible) {
        return;
    }
    const float x = getPositionX();
    if (x > kHideX && !m_bInvisible) {
        // Set when the fade starts, not when it ends, so that the following frames don't start it
        // again.
        m_bInvisible = true;
        runAction(eng::Sequence::create(eng::FadeOut::create(kHideSeconds),
                                        eng::CallbackAction::create(this, &GGUnitEnemyA::Invisible)));
    } else if (x >= kShowX && m_bInvisible) {
        runAction(eng::FadeIn::create(kShowSeconds));
        SetShowHPBar(true);
        // Clearing the variant makes the reappearance final. Otherwise the next frame would find x
        // above kHideX with m_bInvisible false and hide the unit again.
        m_nVariant = 0;
        m_bInvisible = false;
    }
}

// Sinks at a third of m_fSpeed: at speed 90 that is 30 units per second. The lane in m_UnitPos
// decides which height counts as the floor.
void GGUnitEnemyA::Descend(float dt) {
    setPositionY(getPositionY() - m_fSpeed / 3 * dt);
    const float y = getPositionY();
    const int slot = m_UnitPos;
    switch (Mode()) {
    case kStageKind_Extreme:
    case 3:
    case kStageKind_LastArea:
    case kStageKind_Event:
    case kStageKind_Training:
    case kStageKind_Combo:
        if (y <= kGroundY) {
            Land(kUnitPos_GroundFirst, kUnitPos_None, kAnimState_RunWeapon);
        }
        break;
    case 5:
        // Lane 31 ends on ledge slot 12, from where the unit walks on to lane 33; the other lanes
        // of this mode lead straight to the ground.
        if (slot == 31 && y <= 345) {
            Land(static_cast<_kUnitPos>(12), static_cast<_kUnitPos>(33), kAnimState_NSRunWeapon);
        } else if (slot != 31 && y <= kGroundY) {
            Land(kUnitPos_GroundFirst, kUnitPos_None, kAnimState_RunWeapon);
        }
        break;
    case kStageKind_Door: {
        // Three lane groups end at three floors, and a unit can pass them all: from slot 23 by
        // lane 39 to slot 19, by lane 43 to slot 15, then by lane 47 to slot 6, where no lane
        // follows.
        const float floorY = slot >= 39 && slot <= 41   ? 393
                             : slot >= 42 && slot <= 44 ? 273
                             : slot >= 45 && slot <= 47 ? 148
                                                        : kGroundY;
        if (y > floorY) {
            break;
        }
        if (slot == 39) {
            Land(static_cast<_kUnitPos>(19), Lane(43, 2), kAnimState_NSRunWeapon);
        } else if (slot == 40 || slot == 41) {
            Land(static_cast<_kUnitPos>(19), static_cast<_kUnitPos>(44), kAnimState_NSRunWeapon);
        } else if (slot == 42) {
            Land(static_cast<_kUnitPos>(15), Lane(46, 2), kAnimState_NSRunWeapon);
        } else if (slot == 43 || slot == 44) {
            Land(static_cast<_kUnitPos>(15), static_cast<_kUnitPos>(47), kAnimState_NSRunWeapon);
        } else {
            Land(static_cast<_kUnitPos>(6), kUnitPos_None, kAnimState_RunWeapon);
        }
        break;
    }
    default:
        // The other castles have no ground to land on from a ledge: it goes on descending.
        break;
    }
}

void GGUnitEnemyA::Land(_kUnitPos slot, _kUnitPos nextLane, _kAnimState state) {
    // The slot goes first because ChangeAnim tests it for a ledge, and the position goes last
    // because it needs the height offset of the new state. The x is kept, so the unit lands right
    // below where it descended.
    m_UnitPos = slot;
    m_DescentLane = nextLane;
    if (getParent()) {
        getParent()->reorderChild(this, GGUnitManager::GetUnitLayerByUnitPos(slot));
    }
    ChangeAnim(state, false);
    setPosition(eng::Vec2(getPositionX(), GetUnitPosPoint(slot).y + m_fHeightOffset));
}

void GGUnitEnemyA::WalkToDescentLane(float dt) {
    if (m_DescentLane == kUnitPos_None) {
        return;
    }
    const eng::Vec2 point = GetUnitPosPoint(m_DescentLane);
    // Looks one frame ahead: at x 299, speed 60 and dt 0.02 the next x is 300.2, so a lane at 300
    // is taken now. The unit is then put exactly on the lane's x, so a lane behind it would pull
    // it back.
    if (getPositionX() + m_fSpeed * dt < point.x) {
        return;
    }
    const _kUnitPos lane = m_DescentLane;
    if (getParent()) {
        getParent()->reorderChild(this, GGUnitManager::GetUnitLayerByUnitPos(lane));
    }
    m_UnitPos = lane;
    m_DescentLane = kUnitPos_None;
    ChangeAnim(kAnimState_Descend, false);
    setPosition(eng::Vec2(point.x, point.y + m_fHeightOffset));
}

std::string GGUnitEnemyA::describe() const {
    return "GGUnitEnemyA";
}
