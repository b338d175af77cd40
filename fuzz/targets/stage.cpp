// The stage loader of every mode, fed a stage file made of the input (enciphered with the data-file key,
// or raw), followed by what the battle asks of a loaded stage: the wave queue, the next extreme block,
// the enemy values.
#include "FuzzEnvironment.h"

#include "DataFileKey.h"
#include "battle/EnemyWaveList.h"
#include "battle/GGStageManager.h"
#include "data/PlayInfo.h"
#include "net/GGEncryptManager.h"

#include <iterator>

namespace {

struct Mode {
    int kind;
    int key;
    const char* file;
};

// Keys near the edges of each file's range: the first entry, one past it, a hard castle, an event key.
constexpr Mode kModes[] = {
    {kStageKind_FirstArea, 1, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_FirstArea, 3, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_LastArea, 1002, "Data/Stage/NewStage_Hard.dat"},
    {kStageKind_Door, 101, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_Event, 20001, "Data/Stage/EventStage_01.dat"},
    {kStageKind_Training, 1, "Data/Stage/XManTrainingStage_01.dat"},
    {kStageKind_Combo, 1, "Data/Stage/ComboStage_All.dat"},
    {kStageKind_Extreme, 1, "Data/Stage/NewExtreamStage_01.dat"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    const Mode& mode = kModes[input.Byte() % std::size(kModes)];
    const bool encipher = (input.Byte() & 1) != 0;
    const std::string rest(input.Rest());
    fuzzing::WriteResource(mode.file, encipher ? GGEncryptManager::sharedEncrytManager()->Encrypt(rest, kDataFileKey)
                                               : rest);

    GGStageManager* stages = GGStageManager::sharedStageManager();
    if (stages->SetStage(nullptr, mode.kind, mode.key)) {
        EnemyWaveList waves;
        if (mode.kind == kStageKind_Extreme || mode.kind == kStageKind_Combo) {
            float delay = 0;
            while (stages->HandOverNewExtreamWave(&waves, &delay)) {
            }
            stages->GetComoboStageTotalEnemysCount();
            stages->LoadEnemyForNewExtream(-1);
        } else {
            for (int wave = -1; wave <= 10; ++wave) {
                stages->CopyEnemyWaveList(0, wave, &waves);
                stages->GetGenDelay(0, wave);
            }
            stages->GetQuestTotalEnemysCount();
            stages->GetMissionData();
        }
        for (int kind = -1; kind <= 15; ++kind) {
            stages->GetEnemyHP(kind);
            stages->GetEnemyRevive(kind);
        }
    }
    stages->Clear();
    return 0;
}
