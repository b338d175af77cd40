#pragma once

#include "app/ResourceEnums.h"

#include <vector>

// One prototype of a character: its state, frame count and seconds for one pass. `Loop` asks for a
// looping prototype beyond the cache's own loop rules. A frame count of 0 means "count the sheet's
// frames" (lobby characters).
struct AnimSetRow {
    _kAnimState State;
    int Frames;
    float Seconds;
    bool Loop = false;
};

struct ObjSetRow {
    _kAnimObj Object;
    _kAnimState State;
    int Frames;
    float Seconds;
};

struct EffSetRow {
    _kAnimEff Effect;
    int Frames;
    float Seconds;
};

// What one actor needs loaded: its own prototypes, then the field objects and effects it uses, each
// loaded in this order.
struct AnimSet {
    _kAnimChar Character;
    std::vector<AnimSetRow> Rows;
    std::vector<ObjSetRow> Objects;
    std::vector<EffSetRow> Effects;
};
