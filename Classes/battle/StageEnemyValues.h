#pragma once

// Enemy kinds A to N, the _kAnimChar values 1 to 14; arrays below are indexed by kind - 1.
constexpr int kStageEnemyKindCount = 14;

// What a stage (or one extreme wave) makes of each enemy kind.
struct StageEnemyValues {
    float AP[kStageEnemyKindCount] = {};
    float HP[kStageEnemyKindCount] = {};
    float Speed[kStageEnemyKindCount] = {};
    float AttackRate[kStageEnemyKindCount] = {};
    bool Revive[kStageEnemyKindCount] = {};
};
