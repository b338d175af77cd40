#pragma once

#include "app/GGAnimationRecord.h"
#include "app/ResourceEnums.h"

// The animation of one field object in one state. A record whose Object is 0 is empty.
class GGObjAnimationData : public GGAnimationRecord {
public:
    GGObjAnimationData() = default;

    static int MakeSearchKey(_kAnimObj object, _kAnimState state) { return object * 10000 + state * 100; }

    _kAnimObj Object = kAnimObj_None;
    _kAnimState State = kAnimState_None;
};
