/*
 * Keeps unit ids in a plain list searched from the front; adding a unit twice stores it once, and
 * null is ignored.
 */
#include "battle/ItemHitList.h"

#include "battle/GGUnit.h"

#include <algorithm>

bool ItemHitList::Contains(const GGUnit* unit) const {
    return unit && std::find(ids_.begin(), ids_.end(), unit->GetID()) != ids_.end();
}

void ItemHitList::Add(const GGUnit* unit) {
    if (unit && !Contains(unit)) {
        ids_.push_back(unit->GetID());
    }
}
