// The stage loader of every mode, fed a stage file made of the input (enciphered with the data-file key,
// or raw), followed by what the battle asks of a loaded stage: the wave queue, the next extreme block,
// the enemy values.
#include "FuzzEnvironment.h"
#include "StageModes.h"

#include "DataFileKey.h"
#include "battle/EnemyWaveList.h"
#include "battle/GGStageManager.h"
#include "net/GGEncryptManager.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    const fuzzing::StageMode& mode = fuzzing::kStageModes[input.Byte() % std::size(fuzzing::kStageModes)];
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
