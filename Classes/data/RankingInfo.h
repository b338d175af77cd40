#pragma once

#include <string>

// One row of the player ranking.
struct RankingInfo {
    unsigned UIDX = 0;
    std::string NickName;
    // Three-letter nation code.
    std::string Nation;
    int Rank = 0;
    // The own record's total, stage and extreme scores.
    int TotalScore = 0;
    int StageScore = 0;
    int ExtreamScore = 0;
    int TryCount = 0;
    // The score a row shows.
    int Score = 0;
    int MaxExtreamWave = 1;
};
