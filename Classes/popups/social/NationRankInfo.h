#pragma once

#include <string>

// One country of the country ranking.
struct NationRankInfo {
    int Rank = 0;
    // Three-letter nation code.
    std::string Nation;
    double TotalScore = 0;
};
