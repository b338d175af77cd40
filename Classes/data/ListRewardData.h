#pragma once

// One pending reward that a battle or a result has earned, waiting for the result scene's reveal.
struct ListRewardData {
    int Type = 0;
    int RewardIdx = 0;
    int RewardLevel = 0;
    int RewardValue = 0;
    int ResultValue = 0;
    int Flag = 0;
};
