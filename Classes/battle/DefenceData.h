#pragma once

#include "base/Geometry.h"

namespace eng {
class Node;
}

// What kind of defender a defence rectangle belongs to. Units and field objects number their ids
// separately, so the defence map keys its entries by kind and id together.
enum _kDefenceKind : int {
    kDefenceKind_Unit = 1,
    kDefenceKind_Object = 3,
};

// One defender in the battle layer's defence map: a rectangle (layer coordinates) that stops enemy
// fire before it reaches the castle.
struct DefenceData {
    // Marked for erasure at the next resolution of the enemy fires.
    bool removed = false;
    long id = 0;
    int kind = kDefenceKind_Unit;
    eng::Rect rect;
    // The defending unit or object; not owned, and only used once found alive by its id.
    eng::Node* owner = nullptr;
};
