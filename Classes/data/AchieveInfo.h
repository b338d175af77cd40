#pragma once

#include <string>

// One achievement of "Data/ListAchieve_All.dat" and the player's progress on it.
struct AchieveInfo {
    // Also the counter it watches (1 to 19, see AchieveParam).
    int Idx = 0;
    unsigned StrIdx = 0;
    unsigned DescStrIdx = 0;
    int Target1 = 0;
    int Reward1 = 0;
    int Exp1 = 0;
    int Target2 = 0;
    int Reward2 = 0;
    int Exp2 = 0;
    int Target3 = 0;
    int Reward3 = 0;
    int Exp3 = 0;
    // Store-platform achievement of each star, and the Game Center one.
    std::string GoogleId1;
    std::string GoogleId2;
    std::string GoogleId3;
    std::string Gamecenter;
    // Stars claimed, 0 to 3.
    int star = 0;
    // The watched counter's value.
    int progress = 0;
    // 1 once the platform achievement of star 1, 2 or 3 has been completed.
    int complete[3] = {};
};
