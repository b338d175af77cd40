#pragma once

// Card fusion of one X-Man at one card level ("Data/ListMixXMan_All.dat"), keyed by XManIdx, the X-Man
// base index plus the level.
struct XManMixInfo {
    static constexpr int kItemCount = 5;

    int XManIdx = 0;
    int NormalSuccessRate = 0;
    int NeedGold = 0;
    int GemSuccessRate = 0;
    int NeedGem = 0;
    // "ItemIdx01" to "ItemIdx05" and their counts "ItemNum01" to "ItemNum05".
    int ItemIdx[kItemCount] = {};
    int ItemNum[kItemCount] = {};
    int CanBuyCastleNum = 0;
    int NeedExp = 0;
    int AddExp = 0;
};
