/*
 * Applies the first table row that matches the state; a hidden row overrides the gauge shown just
 * before.
 */
#include "battle/EnemyStateOffset.h"

#include "battle/GGUnit.h"

void ApplyStateOffset(GGUnit* unit, _kAnimState state, const EnemyStateOffset* table, std::size_t count,
                      float other, bool showGauge) {
    // A dead unit takes no further state: it keeps how it fell.
    if (unit->IsDead()) {
        return;
    }
    if (showGauge) {
        unit->SetShowHPBar(true);
    }
    // Passing kKeep as `other` makes an unlisted state leave the lift as it was.
    float offset = other;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].state != state) {
            continue;
        }
        offset = table[i].offset;
        if (table[i].hidden) {
            unit->SetShowHPBar(false);
        }
        break;
    }
    if (offset != EnemyStateOffset::kKeep) {
        unit->SetHeightOffset(offset);
    }
}
