#pragma once

// The values of one normal or hard castle ("Data/ListNewStageValue_All.dat"), keyed by "Castle".
struct StageValue {
    static constexpr int kEnemyXManCount = 4;

    int HighScore = 0;
    int BaseExp = 0;
    int Star2Exp = 0;
    int Star3Exp = 0;
    int BaseGold = 0;
    int Star2Gold = 0;
    int Star3Gold = 0;
    int LimitLevel = 0;
    // "EnemyXMan01" to "EnemyXMan04": X-Man indexes the battle may bring as enemies, each drawn with the
    // weight of the same "Rate0n" (1/10000 units; the weights need not add up to 10000).
    int EnemyXMan[kEnemyXManCount] = {};
    int Rate[kEnemyXManCount] = {};
    int EnemyXManLevel = 0;
    int FireBallTime = 0;
};
