#include "EnemyFieldTest.h"

#include "battle/GGGauge.h"
#include "battle/GGUnitEnemyA.h"
#include "battle/GGUnitManager.h"
#include "battle/UnitPos.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <set>
#include <string>
#include <vector>

// Enemy A on the upper ledges: the descent lane each battle mode gives a ledge slot, the climb down a
// lane and where it lands, and the walk along a ledge to the lane, in every mode that has ledges.
class EnemyLedgeTest : public EnemyFieldTest {
protected:
    // Fast enough that a descent takes a couple of seconds; the descent is a third of it.
    static constexpr float kSpeed = 300;
    static constexpr int kSecond = 64;

    void TearDown() override {
        GGGameData::sharedGameData()->StageKind = kStageKind_None;
        EnemyFieldTest::TearDown();
    }

    static void SetMode(int mode) { GGGameData::sharedGameData()->StageKind = mode; }

    // An enemy A that never throws, walking fast, on `slot` at its point.
    GGUnitEnemyA* Walker(_kUnitPos slot, int variant = 0) {
        auto* a =
            static_cast<GGUnitEnemyA*>(Spawn(kAnimChar_Enemy_A, kAnimState_RunWeapon, -1, false, variant));
        if (!a) {
            return nullptr;
        }
        a->SetThrowPos(-1);
        a->SetSpeed(kSpeed);
        a->SetUnitPos(slot);
        a->ChangeAnim(kAnimState_RunWeapon, false);
        const eng::Vec2 point = GetUnitPosPoint(slot);
        a->setPosition(eng::Vec2(point.x, point.y + a->GetHeightOffset()));
        return a;
    }
};

namespace {

struct LaneRow {
    int mode;
    int slot;
    std::set<int> lanes;
};

const LaneRow kLaneRows[] = {
    {kStageKind_Extreme, 10, {34, 35, 36}},
    {kStageKind_Event, 10, {34, 35, 36}},
    {kStageKind_Training, 10, {34, 35, 36}},
    {kStageKind_Combo, 10, {34, 35, 36}},
    {3, 11, {28, 29, 30}},
    {5, 13, {31}},
    {5, 12, {32, 33}},
    {kStageKind_LastArea, 14, {37, 38}},
    {kStageKind_Door, 15, {45, 46, 47}},
    {kStageKind_Door, 16, {45, 46, 47}},
    {kStageKind_Door, 17, {46, 47}},
    {kStageKind_Door, 18, {47}},
    {kStageKind_Door, 19, {42, 43, 44}},
    {kStageKind_Door, 20, {43, 44}},
    {kStageKind_Door, 21, {43, 44}},
    {kStageKind_Door, 22, {44}},
    {kStageKind_Door, 23, {39, 40, 41}},
    {kStageKind_Door, 24, {40, 41}},
    {kStageKind_Door, 25, {41}},
    {kStageKind_Door, 26, {41}},
};

// Where a descent on `lane` ends in `mode`: below `floorY` the unit stands on `slot` in `state`, walking
// on to one of `next` (0 alone: no further lane).
struct LandingRow {
    int mode;
    int lane;
    float floorY;
    int slot;
    _kAnimState state;
    std::set<int> next;
};

const LandingRow kLandings[] = {
    {kStageKind_Extreme, 34, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_Extreme, 36, 190, 1, kAnimState_RunWeapon, {0}},
    {3, 28, 190, 1, kAnimState_RunWeapon, {0}},
    {3, 30, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_LastArea, 37, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_LastArea, 38, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_Event, 35, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_Training, 35, 190, 1, kAnimState_RunWeapon, {0}},
    {kStageKind_Combo, 35, 190, 1, kAnimState_RunWeapon, {0}},
    // Mode 5's upper lane leads down to the lower ledge, and that ledge's last lane to the ground.
    {5, 31, 345, 12, kAnimState_NSRunWeapon, {33}},
    {5, 32, 190, 1, kAnimState_RunWeapon, {0}},
    {5, 33, 190, 1, kAnimState_RunWeapon, {0}},
    // The door castle: floor 4 to floor 3, floor 3 to floor 2, floor 2 to the floor-1 doors.
    {kStageKind_Door, 39, 393, 19, kAnimState_NSRunWeapon, {43, 44}},
    {kStageKind_Door, 40, 393, 19, kAnimState_NSRunWeapon, {44}},
    {kStageKind_Door, 41, 393, 19, kAnimState_NSRunWeapon, {44}},
    {kStageKind_Door, 42, 273, 15, kAnimState_NSRunWeapon, {46, 47}},
    {kStageKind_Door, 43, 273, 15, kAnimState_NSRunWeapon, {47}},
    {kStageKind_Door, 44, 273, 15, kAnimState_NSRunWeapon, {47}},
    {kStageKind_Door, 45, 148, 6, kAnimState_RunWeapon, {0}},
    {kStageKind_Door, 46, 148, 6, kAnimState_RunWeapon, {0}},
    {kStageKind_Door, 47, 148, 6, kAnimState_RunWeapon, {0}},
    {kStageKind_Door, 34, 190, 6, kAnimState_RunWeapon, {0}},
};

std::string Name(int mode, int slot) {
    return "mode " + std::to_string(mode) + " slot " + std::to_string(slot);
}

} // namespace

// Every ledge slot of a mode draws its descent lanes from its own set, and only there: the draws cover
// the whole set.
TEST_F(EnemyLedgeTest, LedgeSlotDrawsItsModesDescentLanes) {
    eng::RefPtr<GGUnitEnemyA> a(GGUnitEnemyA::create());
    ASSERT_NE(nullptr, a.get());
    for (const LaneRow& row : kLaneRows) {
        SCOPED_TRACE(Name(row.mode, row.slot));
        SetMode(row.mode);
        std::set<int> drawn;
        for (int i = 0; i < 40; ++i) {
            a->SetUnitPos(static_cast<_kUnitPos>(row.slot));
            drawn.insert(a->GetDescentLane());
        }
        EXPECT_EQ(row.lanes, drawn);
        EXPECT_EQ(row.slot, a->GetUnitPos());
    }
}

// A slot the mode has no lane for leaves the lane the unit had.
TEST_F(EnemyLedgeTest, SlotWithoutALaneInTheModeKeepsTheLane) {
    const struct {
        int mode;
        int slot;
    } others[] = {{kStageKind_FirstArea, 10}, {3, 10},
                  {kStageKind_Extreme, 11},   {5, 14},
                  {kStageKind_LastArea, 10},  {kStageKind_Door, 10},
                  {kStageKind_Door, 27},      {kStageKind_Extreme, 1}};
    eng::RefPtr<GGUnitEnemyA> a(GGUnitEnemyA::create());
    ASSERT_NE(nullptr, a.get());
    for (const auto& other : others) {
        SCOPED_TRACE(Name(other.mode, other.slot));
        SetMode(5);
        a->SetUnitPos(static_cast<_kUnitPos>(13));
        ASSERT_EQ(31, a->GetDescentLane());
        SetMode(other.mode);
        a->SetUnitPos(static_cast<_kUnitPos>(other.slot));
        EXPECT_EQ(31, a->GetDescentLane());
        EXPECT_EQ(other.slot, a->GetUnitPos());
    }
}

// A descent goes straight down at a third of the speed and ends on the mode's floor for that lane: on the
// landing slot's point at its layer, in the slot's walking state, with the next lane chosen.
TEST_F(EnemyLedgeTest, DescentLandsOnTheModesFloorForTheLane) {
    StartField();
    for (const LandingRow& row : kLandings) {
        SCOPED_TRACE(Name(row.mode, row.lane));
        SetMode(row.mode);
        GGUnitEnemyA* a = Walker(static_cast<_kUnitPos>(row.lane));
        ASSERT_NE(nullptr, a);
        a->ChangeAnim(kAnimState_Descend, false);
        const eng::Vec2 top = GetUnitPosPoint(row.lane) + eng::Vec2(0, a->GetHeightOffset());
        a->setPosition(top);
        Frames(1);
        ASSERT_EQ(kAnimState_Descend, a->GetAnimState());
        EXPECT_NEAR(top.y - kSpeed / 3 * kDt, a->getPositionY(), 1e-3);
        float lastY = a->getPositionY();
        for (int i = 0; i < 20 * kSecond && a->GetAnimState() == kAnimState_Descend; ++i) {
            lastY = a->getPositionY();
            Frames(1);
        }
        ASSERT_EQ(row.state, a->GetAnimState());
        // It lands on the first step that reaches the floor.
        EXPECT_GT(lastY, row.floorY);
        EXPECT_LE(lastY - kSpeed / 3 * kDt, row.floorY);
        EXPECT_EQ(row.slot, a->GetUnitPos());
        EXPECT_TRUE(row.next.count(a->GetDescentLane())) << a->GetDescentLane();
        EXPECT_EQ(GGUnitManager::GetUnitLayerByUnitPos(row.slot), a->getZOrder());
        EXPECT_FLOAT_EQ(GetUnitPosPoint(row.slot).y + a->GetHeightOffset(), a->getPositionY());
        EXPECT_FLOAT_EQ(37, a->GetHeightOffset());
        // It leaves the list on the next frame, which the units behind it sit out.
        a->SetRemove(true);
        Frames(1);
    }
}

// Where no castle has a floor under the lane, the unit goes on climbing down.
TEST_F(EnemyLedgeTest, DescentWithoutAFloorGoesOn) {
    StartField();
    SetMode(kStageKind_FirstArea);
    GGUnitEnemyA* a = Walker(static_cast<_kUnitPos>(34));
    ASSERT_NE(nullptr, a);
    a->ChangeAnim(kAnimState_Descend, false);
    Frames(4 * kSecond);
    EXPECT_EQ(kAnimState_Descend, a->GetAnimState());
    EXPECT_LT(a->getPositionY(), 190);
    EXPECT_EQ(34, a->GetUnitPos());
}

// From its ledge spawn the unit walks to each descent lane in turn, climbs down at the lane's point and
// ends walking on the ground slot of its castle: every stretch of the way is one the tables allow.
TEST_F(EnemyLedgeTest, LedgeWalkerClimbsDownLaneByLaneToTheGround) {
    struct Way {
        int mode;
        int spawn;
        // The slots it stands on, in order: a ledge, a lane, a ledge or the ground, ...
        std::vector<std::set<int>> slots;
    } const ways[] = {
        {kStageKind_Extreme, 10, {{10}, {34, 35, 36}, {1}}},
        {3, 11, {{11}, {28, 29, 30}, {1}}},
        {5, 13, {{13}, {31}, {12}, {33}, {1}}},
        {5, 12, {{12}, {32, 33}, {1}}},
        {kStageKind_LastArea, 14, {{14}, {37, 38}, {1}}},
        {kStageKind_Door, 23, {{23}, {39, 40, 41}, {19}, {43, 44}, {15}, {47}, {6}}},
        {kStageKind_Door, 19, {{19}, {42, 43, 44}, {15}, {46, 47}, {6}}},
        {kStageKind_Door, 17, {{17}, {46, 47}, {6}}},
    };
    StartField();
    for (const Way& way : ways) {
        SCOPED_TRACE(Name(way.mode, way.spawn));
        SetMode(way.mode);
        GGUnitEnemyA* a = Walker(static_cast<_kUnitPos>(way.spawn));
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(kAnimState_NSRunWeapon, a->GetAnimState());
        std::vector<int> seen{a->GetUnitPos()};
        for (int i = 0; i < 40 * kSecond && seen.size() < way.slots.size(); ++i) {
            Frames(1);
            if (a->GetUnitPos() == seen.back()) {
                continue;
            }
            seen.push_back(a->GetUnitPos());
            if (a->GetAnimState() == kAnimState_Descend) {
                // Put on the lane's point, at the lane's layer, the lane used up.
                const eng::Vec2 point = GetUnitPosPoint(a->GetUnitPos());
                EXPECT_FLOAT_EQ(point.x, a->getPositionX());
                EXPECT_FLOAT_EQ(point.y + a->GetHeightOffset(), a->getPositionY());
                EXPECT_EQ(GGUnitManager::GetUnitLayerByUnitPos(a->GetUnitPos()), a->getZOrder());
                EXPECT_EQ(kUnitPos_None, a->GetDescentLane());
            }
        }
        ASSERT_EQ(way.slots.size(), seen.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(way.slots[i].count(seen[i])) << "stretch " << i << ": slot " << seen[i];
        }
        // On the ground it walks on with its weapon towards the castle.
        EXPECT_EQ(kAnimState_RunWeapon, a->GetAnimState());
        const float x = a->getPositionX();
        Frames(8);
        EXPECT_GT(a->getPositionX(), x);
        // It leaves the list on the next frame, which the units behind it sit out.
        a->SetRemove(true);
        Frames(1);
    }
}

// The invisible variant fades out over 2 s once past x 120 and loses its HP gauge only at the end of the
// fade; a state change while it is hidden does not bring the gauge back; near the wall it fades in
// again for good, and a plain unit never hides.
TEST_F(EnemyLedgeTest, InvisibleVariantFadesOutThenHidesItsGaugeUntilTheWall) {
    StartField();
    SetMode(kStageKind_FirstArea);
    auto* plain = static_cast<GGUnitEnemyA*>(Spawn(kAnimChar_Enemy_A, kAnimState_RunWeapon, 100));
    auto* a = static_cast<GGUnitEnemyA*>(Spawn(kAnimChar_Enemy_A, kAnimState_RunWeapon, 100, false, 1));
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, a);
    for (GGUnitEnemyA* unit : {plain, a}) {
        unit->SetThrowPos(-1);
        unit->SetSpeed(0);
    }
    // The first frame's short fade-in is over before it crosses the line.
    Frames(kSecond / 2);
    ASSERT_FALSE(a->IsInvisible());
    ASSERT_EQ(255, a->getOpacity());
    plain->setPositionX(130);
    a->setPositionX(130);
    Frames(kSecond);
    EXPECT_TRUE(a->IsInvisible());
    EXPECT_TRUE(a->GetHPBar()->isVisible());
    EXPECT_GT(a->getOpacity(), 0);
    EXPECT_LT(a->getOpacity(), 255);
    Frames(kSecond + 2);
    EXPECT_EQ(0, a->getOpacity());
    EXPECT_FALSE(a->GetHPBar()->isVisible());
    a->ChangeAnim(kAnimState_Run, false);
    EXPECT_FALSE(a->GetHPBar()->isVisible());
    EXPECT_EQ(0, a->getOpacity());

    a->setPositionX(570);
    Frames(1);
    EXPECT_FALSE(a->IsInvisible());
    EXPECT_EQ(0, a->GetVariant());
    EXPECT_TRUE(a->GetHPBar()->isVisible());
    Frames(kSecond + 1);
    EXPECT_EQ(255, a->getOpacity());
    // Past the wall line it stays seen, wherever it goes.
    a->setPositionX(300);
    Frames(kSecond);
    EXPECT_FALSE(a->IsInvisible());
    EXPECT_EQ(255, a->getOpacity());

    EXPECT_FALSE(plain->IsInvisible());
    EXPECT_EQ(255, plain->getOpacity());
    EXPECT_TRUE(plain->GetHPBar()->isVisible());
}
