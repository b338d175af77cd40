/*
 * Keeps the doors of all floors in one flag array and uses a table to turn a floor and door into
 * an index or a spawn slot. Opening only ever sets flags, so results add up until they are
 * cleared. Spawning draws evenly over ground and doors first and looks at the flags afterwards, so
 * shut doors pass their share on.
 */
#include "battle/PetraDoors.h"

#include "base/Random.h"

namespace {

// Where each floor's doors start in the flag array, its ground slots and the slot of its first door.
struct Floor {
    int firstDoor;
    int doors;
    int ground[2];
    int groundCount;
    int firstDoorSlot;
};

// Each first door is the sum of the door counts above it: 0, 3, 5, 8, with 11 in all. The 0 in a
// one-slot ground list is filler, kept out of use by the count.
constexpr Floor kFloors[PetraDoors::kFloorCount] = {
    {0, 3, {4, 5}, 2, 6},
    {3, 2, {15, 16}, 2, 17},
    {5, 3, {19, 0}, 1, 20},
    {8, 3, {23, 0}, 1, 24},
};

const Floor* FindFloor(int floor) {
    return floor >= 1 && floor <= PetraDoors::kFloorCount ? &kFloors[floor - 1] : nullptr;
}

int Draw(int n) {
    return static_cast<int>(eng::Random::next() % n);
}

} // namespace

int PetraDoors::DoorCount(int floor) {
    const Floor* f = FindFloor(floor);
    return f ? f->doors : 0;
}

void PetraDoors::Clear() {
    for (bool& door : open_) {
        door = false;
    }
}

void PetraDoors::OpenFloor(int floor, int value) {
    const Floor* f = FindFloor(floor);
    if (!f) {
        return;
    }
    bool* doors = open_ + f->firstDoor;
    switch (value) {
    case 1:
        doors[Draw(f->doors)] = true;
        break;
    case 2:
        if (f->doors == 2) {
            doors[0] = doors[1] = true;
        } else {
            // With 1 drawn on a three-door floor, doors 0 and 2 open; door 1 keeps its state, so
            // it stays open if it was already.
            const int shut = Draw(f->doors);
            for (int d = 0; d < f->doors; ++d) {
                doors[d] = doors[d] || d != shut;
            }
        }
        break;
    case 3:
        if (f->doors == 3) {
            doors[0] = doors[1] = doors[2] = true;
        }
        break;
    default:
        break;
    }
}

bool PetraDoors::IsOpen(int floor, int door) const {
    const Floor* f = FindFloor(floor);
    // Door 2 of floor 3 is flag 5 + 2 - 1 = 6.
    return f && door >= 1 && door <= f->doors && open_[f->firstDoor + door - 1];
}

int PetraDoors::SpawnSlot(int floor) const {
    const Floor* f = FindFloor(floor);
    if (!f) {
        return -1;
    }
    // Floor 1 draws 0 to 4: 0 and 1 are ground slots 4 and 5, while 2 to 4 ask for door slots 6 to
    // 8.
    const int r = Draw(f->groundCount + f->doors);
    if (r < f->groundCount) {
        return f->ground[r];
    }
    const bool* doors = open_ + f->firstDoor;
    const int asked = r - f->groundCount;
    if (doors[asked]) {
        return f->firstDoorSlot + asked;
    }
    for (int d = 0; d < f->doors; ++d) {
        if (doors[d]) {
            return f->firstDoorSlot + d;
        }
    }
    // Reached when every door of the floor is shut.
    return f->groundCount > 1 ? f->ground[Draw(f->groundCount)] : f->ground[0];
}
