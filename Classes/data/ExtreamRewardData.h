#pragma once

// The reward of one extreme-mode wave ("Data/ListExtreamReward_All.dat"), keyed by Wave.
struct ExtreamRewardData {
    int Wave = 0;
    int Gold = 0;
    int Gem = 0;
    int XManIdx = 0;
    int XManLevel = 0;
    int XManCardNum = 0;
};
