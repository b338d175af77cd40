#pragma once

#include "app/GGAnimationRecord.h"
#include "app/ResourceEnums.h"

// The animation of one character in one state: battle characters, lobby characters and the Z-Uzi. A
// record whose Character is 0 is empty (a sprite's copy before its first fill).
class GGAnimationData : public GGAnimationRecord {
public:
    GGAnimationData() = default;

    static int MakeSearchKey(_kAnimChar character, _kAnimState state) {
        return character * 10000 + state * 100;
    }

    _kAnimChar Character = kAnimChar_UnDefined;
    _kAnimState State = kAnimState_None;
};
