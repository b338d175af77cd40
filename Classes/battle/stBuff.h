#pragma once

class GGUnit;

// A timed buff (or debuff) on a unit, kept in the unit's map under the source unit's id.
struct stBuff {
    // The unit that applies it; not owned.
    GGUnit* source = nullptr;
    // One _kBuffType bit.
    long type = 0;
    // Hit points per tick, or the speed factor.
    float value = 0;
    // Seconds left.
    float duration = 0;
    // Seconds between ticks.
    float interval = 0;
    // Running time of the next tick.
    float nextTick = 0;
};
