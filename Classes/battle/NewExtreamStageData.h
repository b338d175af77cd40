#pragma once

#include "battle/EnemyWaveList.h"
#include "battle/StageEnemyValues.h"

// Ten consecutive waves of the extreme mode, or the ten waves of a combo stage; every array holds one
// entry per wave of the block.
struct NewExtreamStageData {
    // Above 0: an enemy X-Man appears with the wave.
    int XmanPoint[kStageWaveCount] = {};
    int Xman_level[kStageWaveCount] = {};
    int Extra_Bird_Count[kStageWaveCount] = {};
    int InvisibleA_Rate[kStageWaveCount] = {};
    int SuperA_Rate[kStageWaveCount] = {};
    StageEnemyValues Enemy[kStageWaveCount];
    float GenDelay[kStageWaveCount] = {};
    EnemyWaveList WaveList[kStageWaveCount];
};
