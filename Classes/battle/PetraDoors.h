#pragma once

// The door castle's doors: three on floors 1, 3 and 4, two on floor 2. The stage opens some of them,
// and enemies spawned on a floor come out of its open ground or an open door.
class PetraDoors {
public:
    static constexpr int kFloorCount = 4;
    static constexpr int kDoorCount = 11;

    // Doors of floor 1 to 4; 0 for any other floor.
    static int DoorCount(int floor);

    void Clear();
    // By the stage's floor value: 1 opens one random door, 2 all but one random door (both doors of
    // floor 2), 3 all three doors of a three-door floor; any other value opens nothing.
    void OpenFloor(int floor, int value);
    // Door numbered from 1 within its floor; false outside the castle.
    bool IsOpen(int floor, int door) const;
    // A spawn slot (_kUnitPos) on floor 1 to 4: the floor's ground or a door, drawn at random; a
    // closed door gives way to the floor's first open door, then to its ground. -1 for any other floor.
    int SpawnSlot(int floor) const;

private:
    bool open_[kDoorCount] = {};
};
