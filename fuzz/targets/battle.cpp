// A battle played on a stage file made of the input: the stage loader of the input's mode, then the
// battle's own reading of it, frame by frame, with the player's cannon firing and the frame's timers
// running, for ten seconds of play or until the battle ends, on the fixtures' content tables.
#include "FuzzEnvironment.h"
#include "StageModes.h"

#include "DataFileKey.h"
#include "base/Director.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "net/GGEncryptManager.h"
#include "nodes/Scene.h"

#include <iterator>

namespace {

// Ten seconds of play at the test frame rate, after the countdown.
constexpr int kFrames = 64 * 14;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    static const bool tablesLoaded = (GGGameData::sharedGameData()->LoadContentTables(), true);
    (void)tablesLoaded;
    fuzzing::InputReader input(data, size);
    const fuzzing::StageMode& mode = fuzzing::kStageModes[input.Byte() % std::size(fuzzing::kStageModes)];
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
