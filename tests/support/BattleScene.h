#pragma once

class PlayScene;

namespace testing_support {

// Sets the stage, pins the random source and makes a new battle scene the running one. With another scene
// running, that one is replaced (and its teardown, which clears the shared managers, run) before the
// battle is built, as the transition scene sees to in the game; the battle then comes a frame later. The
// battle layer, or null.
PlayScene* RunBattleScene(int stageKind, int stageKey, unsigned seed = 1234);

} // namespace testing_support
