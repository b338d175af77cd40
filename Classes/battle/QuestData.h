#pragma once

#include "battle/EnemyWaveList.h"
#include "battle/MissionData.h"
#include "battle/StageEnemyValues.h"

// One campaign, event or training stage as its stage file describes it.
struct QuestData {
    // The entry's own number; kept, not used by the battle.
    int Num = 0;
    int RewardPoint = 0;
    // Enemies reaching the wall leave the field instead of climbing.
    bool ClimbPass = false;
    // Birds added each time a bird enemy spawns.
    int Extra_Bird_Count = 0;
    // Percent chances that a spawned enemy A is the invisible or the super variant.
    int InvisibleA_Rate = 0;
    int SuperA_Rate = 0;
    // Seconds between two spawns, per wave.
    float GenDelay[kStageWaveCount] = {};
    StageEnemyValues Enemy;
    EnemyWaveList WaveList[kStageWaveCount];
    MissionData Mission;
};
