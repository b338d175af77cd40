#pragma once

#include "battle/MissionData.h"

#include <string>
#include <vector>

// What the stage page shows of a campaign castle's stage entry: its mission and the enemy letters its
// first three waves list, in wave order.
struct CastlePreview {
    static constexpr int kPreviewWaves = 3;

    MissionData Mission;
    std::vector<std::string> EnemyLetters;
};
