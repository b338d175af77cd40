#pragma once

#include "app/AnimSet.h"

#include <vector>

// The prototypes each actor family loads, with their frame counts and seconds. Lookups answer null
// outside their range.

// Enemy kinds 1..14.
const AnimSet* EnemyAnimSet(int kind);
// The cannon hero at cannon level 1..6.
const AnimSet* KimAnimSet(int level);
// The skill heroes at skill type 1..5.
const AnimSet* KangAnimSet(int type);
const AnimSet* YouAnimSet(int type);
const AnimSet* LeeAnimSet(int type);
// The cupid, the pick-ups and the drummer.
const std::vector<AnimSet>& FlyerAnimSets();
// The Z-Uzi kinds 52..71, with the enumerator name their load is logged by.
struct XmanAnimSet {
    const char* EnumeratorName;
    AnimSet Set;
};
const XmanAnimSet* XmanAnimSetOf(int kind);
// The common battle effects.
const std::vector<EffSetRow>& BattleEffectRows();
// The effects of a battle item type (item id % 100); empty for items without effects.
const std::vector<EffSetRow>& ItemEffectRows(int itemType);
// The lobby heroes, everyday and holiday costume; their frame counts come from the sheets.
const std::vector<AnimSet>& PubAnimSets();
const std::vector<AnimSet>& PubHolidayAnimSets();
