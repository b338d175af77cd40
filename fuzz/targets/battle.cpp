// A battle played on a stage file made of the input: the stage loader of the input's mode, then the
// battle's own reading of it, frame by frame, with the player's cannon firing and the frame's timers
// running, for ten seconds of play or until the battle ends, on the fixtures' content tables.
#include "FuzzEnvironment.h"

#include "DataFileKey.h"
#include "base/Director.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "net/GGEncryptManager.h"
#include "nodes/Scene.h"

#include <iterator>

namespace {

struct Mode {
    int kind;
    int key;
    const char* file;
};

constexpr Mode kModes[] = {
    {kStageKind_FirstArea, 1, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_Door, 1, "Data/Stage/NewStage_Normal.dat"},
    {kStageKind_LastArea, 1001, "Data/Stage/NewStage_Hard.dat"},
    {kStageKind_Event, 20001, "Data/Stage/EventStage_01.dat"},
    {kStageKind_Training, 1, "Data/Stage/XManTrainingStage_01.dat"},
    {kStageKind_Combo, 1, "Data/Stage/ComboStage_All.dat"},
    {kStageKind_Extreme, 1, "Data/Stage/NewExtreamStage_01.dat"},
};

// Ten seconds of play at the test frame rate, after the countdown.
constexpr int kFrames = 64 * 14;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    static const bool tablesLoaded = (GGGameData::sharedGameData()->LoadContentTables(), true);
    (void)tablesLoaded;
    fuzzing::InputReader input(data, size);
    const Mode& mode = kModes[input.Byte() % std::size(kModes)];
    fuzzing::WriteResource(mode.file,
                           GGEncryptManager::sharedEncrytManager()->Encrypt(std::string(input.Rest()), kDataFileKey));

    GGGameData* game = GGGameData::sharedGameData();
    game->StageKind = mode.kind;
    game->StageKey = mode.key;
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = PlayScene::scene();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    for (int frame = 0; frame < kFrames && director.getRunningScene(); ++frame) {
        director.mainLoop();
    }
    // The battle's teardown runs with the engine still up, and the next input starts from nothing.
    director.replaceScene(eng::Scene::create());
    fuzzing::RunFrames(2);
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    game->PlayState = kPlayState_Idle;
    return 0;
}
