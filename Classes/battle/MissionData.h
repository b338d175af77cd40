#pragma once

// A stage's mission. For type 1, Condition is the enemy kind counted from 0 (A = 0) and Value the
// kills asked for; the battle checks the other types.
struct MissionData {
    int Type = 0;
    int Condition = 0;
    int Value = 0;
};
