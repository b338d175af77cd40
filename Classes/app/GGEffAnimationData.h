#pragma once

#include "app/GGAnimationRecord.h"
#include "app/ResourceEnums.h"

// The animation of one effect; effects have no state. A record whose Effect is 0 is empty.
class GGEffAnimationData : public GGAnimationRecord {
public:
    GGEffAnimationData() = default;

    static int MakeSearchKey(_kAnimEff effect) { return effect * 10000; }

    _kAnimEff Effect = kAnimEff_Undefined;
};
