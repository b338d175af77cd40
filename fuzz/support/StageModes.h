#pragma once

#include "data/PlayInfo.h"

namespace fuzzing {

// A battle mode, the key a battle of it asks for, and the stage file that key is read from. The keys sit
// near the edges of each file: its first entry, a later one, a hard castle, the event key.
struct StageMode {
    int kind;
    int key;
    const char* file;
};

inline constexpr StageMode kStageModes[] = {
    {kStageKind_FirstArea, 1, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_FirstArea, 3, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_LastArea, 1002, "Data/Stage/NewStage_Hard.dat"},
    {kStageKind_Door, 101, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_Event, 20001, "Data/Stage/EventStage_01.dat"},
    {kStageKind_Training, 1, "Data/Stage/XManTrainingStage_01.dat"},
    {kStageKind_Combo, 1, "Data/Stage/ComboStage_All.dat"},
    {kStageKind_Extreme, 1, "Data/Stage/NewExtreamStage_01.dat"},
};

} // namespace fuzzing
