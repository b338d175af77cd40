#pragma once

#include <optional>
#include <string>

// One of the four attribute rows that the fusion screen shows for its target: the attribute's value now
// and what the planned level gains, and the two gauges measured against the value at level 5 (the
// normal gauge now, the red one at the planned level).
struct AttributeGain {
    static constexpr int kRows = 4;

    // Row `row` of the X-Man at its level and at the planned level. Empty while the attribute tables of
    // either level are missing (the screen leaves the row as it was); hidden (not shown, gauges 0) for an
    // empty entry of the table.
    static std::optional<AttributeGain> Of(int base, int level, int plannedLevel, int row);

    bool shown = false;
    // "<name> 12 (+3)": one decimal, with every ".0" taken out.
    std::string text;
    float normalPercent = 0;
    float redPercent = 0;
};
