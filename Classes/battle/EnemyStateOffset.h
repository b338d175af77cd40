#pragma once

#include "app/ResourceEnums.h"

#include <cstddef>

class GGUnit;

// One row of a kind's height-offset table: the sprite's lift above its slot's point in `state`, and
// whether the HP gauge is hidden there.
struct EnemyStateOffset {
    // An offset that leaves the current one as it is.
    static constexpr float kKeep = -1;

    _kAnimState state;
    float offset;
    bool hidden;
};

// Sets the unit's height offset for `state` from the kind's table (`other` for a state not listed)
// and hides the HP gauge for the hidden rows; shows it otherwise unless `showGauge` is false. A dead
// unit keeps its offset and gauge.
void ApplyStateOffset(GGUnit* unit, _kAnimState state, const EnemyStateOffset* table, std::size_t count,
                      float other, bool showGauge = true);

template <std::size_t N>
void ApplyStateOffset(GGUnit* unit, _kAnimState state, const EnemyStateOffset (&table)[N], float other,
                      bool showGauge = true) {
    ApplyStateOffset(unit, state, table, N, other, showGauge);
}
