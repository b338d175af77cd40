#pragma once

// The values of one event castle ("Data/ListEventStageValue_All.dat"), keyed by "Castle".
struct EventStageValue {
    static constexpr int kEnemyXManCount = 3;

    int HighScore = 0;
    int NeedGold = 0;
    // "EnemyXMan01" to "EnemyXMan03" (0 for none), "Rate01" to "Rate03" and "AppearWave01" to
    // "AppearWave03".
    int EnemyXMan[kEnemyXManCount] = {};
    int Rate[kEnemyXManCount] = {};
    int AppearWave[kEnemyXManCount] = {};
    int EnemyXManLevel = 0;
    int FireBallTime = 0;
};
