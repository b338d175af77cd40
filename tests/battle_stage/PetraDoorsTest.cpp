/*
 * Checks how floor values open doors and how open doors widen the set of spawn slots, first on
 * PetraDoors alone and then through a loaded stage. Which doors open and which slot comes out are
 * random draws, so the tests compare counts of open doors or sets of slots gathered over many
 * draws. A floor gives more than its doorless slots only after OpenFloor has opened a door there,
 * and Clear shuts the doors again.
 */
#include "StageTest.h"

#include "base/Random.h"
#include "battle/PetraDoors.h"

#include <set>

namespace {

int OpenDoors(const PetraDoors& doors, int floor) {
    int open = 0;
    for (int door = 1; door <= PetraDoors::DoorCount(floor); ++door) {
        open += doors.IsOpen(floor, door) ? 1 : 0;
    }
    return open;
}

std::set<int> Slots(const PetraDoors& doors, int floor) {
    std::set<int> slots;
    // 400 draws make it all but certain that each slot that can come out is seen, so the result
    // can be compared with an exact set.
    for (int i = 0; i < 400; ++i) {
        slots.insert(doors.SpawnSlot(floor));
    }
    return slots;
}

// A value from 1 to the floor's door count opens that many doors; values outside that range open
// none. Floor 2 has two doors, so 2 opens both and 3 opens none, while on floor 1 value 3 opens
// all three.
TEST(PetraDoors, FloorValuesOpenTheirDoors) {
    const struct {
        int floor;
        int value;
        int open;
    } cases[] = {
        {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 0, 0}, {1, 4, 0}, {1, -1, 0}, {2, 1, 1},
        {2, 2, 2}, {2, 3, 0}, {3, 2, 2}, {3, 3, 3}, {4, 1, 1}, {4, 3, 3},
    };
    for (const auto& c : cases) {
        for (const long seed : {1L, 2L, 3L}) {
            eng::Random::seed(seed);
            PetraDoors doors;
            doors.OpenFloor(c.floor, c.value);
            EXPECT_EQ(OpenDoors(doors, c.floor), c.open) << "floor " << c.floor << " value " << c.value;
            for (int other = 1; other <= PetraDoors::kFloorCount; ++other) {
                if (other != c.floor) {
                    EXPECT_EQ(OpenDoors(doors, other), 0);
                }
            }
        }
    }
}

TEST(PetraDoors, SpawnSlotsComeOutOfOpenDoorsOnly) {
    eng::Random::seed(3);
    PetraDoors closed;
    EXPECT_EQ(Slots(closed, 1), (std::set<int>{4, 5}));
    EXPECT_EQ(Slots(closed, 2), (std::set<int>{15, 16}));
    EXPECT_EQ(Slots(closed, 3), (std::set<int>{19}));
    EXPECT_EQ(Slots(closed, 4), (std::set<int>{23}));

    PetraDoors open;
    for (int floor = 1; floor <= PetraDoors::kFloorCount; ++floor) {
        // Floor 2 gets 2 because 3 exceeds its door count and would leave it shut.
        open.OpenFloor(floor, floor == 2 ? 2 : 3);
    }
    EXPECT_EQ(Slots(open, 1), (std::set<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(Slots(open, 2), (std::set<int>{15, 16, 17, 18}));
    EXPECT_EQ(Slots(open, 3), (std::set<int>{19, 20, 21, 22}));
    EXPECT_EQ(Slots(open, 4), (std::set<int>{23, 24, 25, 26}));

    // Floors outside 1 to 4 give -1, and a door number outside the floor's range reads as shut
    // even with every door open.
    EXPECT_EQ(open.SpawnSlot(0), -1);
    EXPECT_EQ(open.SpawnSlot(5), -1);
    EXPECT_FALSE(open.IsOpen(1, 0));
    EXPECT_FALSE(open.IsOpen(2, 3));
}

TEST(PetraDoors, AClosedDoorGivesWayToTheFirstOpenOne) {
    // Opening one door of floor 1 until it is the third.
    PetraDoors doors;
    // Clear shuts the door opened by the previous seed, so door 3 is the single open one when the
    // loop ends. It leads to slot 8, which joins the doorless slots 4 and 5 below.
    for (long seed = 1; !doors.IsOpen(1, 3); ++seed) {
        doors.Clear();
        eng::Random::seed(seed);
        doors.OpenFloor(1, 1);
    }
    eng::Random::seed(5);
    EXPECT_EQ(Slots(doors, 1), (std::set<int>{4, 5, 8}));
}

TEST_F(StageTest, TheDoorCastleOpensItsFloors) {
    // Castle 101: floor values 1, 2, 3 and 0.
    ASSERT_TRUE(stages().SetStage(nullptr, 7, 101));
    int open1 = 0;
    for (int door = 1; door <= 3; ++door) {
        open1 += stages().IsPetraDoorOpen(1, door) ? 1 : 0;
    }
    EXPECT_EQ(open1, 1);
    EXPECT_TRUE(stages().IsPetraDoorOpen(2, 1));
    EXPECT_TRUE(stages().IsPetraDoorOpen(2, 2));
    for (int door = 1; door <= 3; ++door) {
        EXPECT_TRUE(stages().IsPetraDoorOpen(3, door));
        EXPECT_FALSE(stages().IsPetraDoorOpen(4, door));
    }
    // With value 0 floor 4 keeps its doors shut, which leaves 23 as its one slot, so no draw can
    // change this result.
    EXPECT_EQ(stages().GetPetraUnitPos(4), 23);

    stages().Clear();
    EXPECT_FALSE(stages().IsPetraDoorOpen(2, 1));
}

TEST_F(StageTest, OtherCastlesIgnoreTheirFloorValues) {
    // Castle 1 carries floor values 3 and 2, but its battle layer has no doors.
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1));
    for (int floor = 1; floor <= PetraDoors::kFloorCount; ++floor) {
        for (int door = 1; door <= PetraDoors::DoorCount(floor); ++door) {
            EXPECT_FALSE(stages().IsPetraDoorOpen(floor, door));
        }
    }
}

} // namespace
