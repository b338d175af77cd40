#pragma once

#include "BattleReplay.h"
#include "EngineTest.h"
#include "TempDir.h"

#include <functional>
#include <vector>

class PlayScene;

namespace testing_support {

// The ground of a battle played through the replay harness: the fixture tables as the resource root and
// a writable folder of the test's own; afterwards the director is reset and the battle state cleared.
class BattleFieldTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the battle and runs the first 200 frames (the 3 s countdown is over after 194); the layer,
    // null when the battle did not start.
    PlayScene* StartToPlay(const BattleReplay::Options& options);
    // Frames while the countdown runs, 400 at most; true once play has started.
    bool RunToPlay();
    // `n` more frames, with the inputs due in them.
    void Frames(int n, const std::vector<ReplayInput>& inputs = {});
    // An input that runs `call` on the battle layer before frame `frame`.
    static ReplayInput CallAt(int frame, std::function<void(PlayScene&)> call);

    TempDir writable;
    BattleReplay replay;
};

} // namespace testing_support
