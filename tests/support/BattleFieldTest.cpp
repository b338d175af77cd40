/*
 * Runs each test over one battle: set-up points the file lookup at a temporary folder and the
 * fixture tables, the helpers move the shared replay on, and tear-down resets the director before
 * the battle state is cleared.
 */
#include "BattleFieldTest.h"

#include "BattleFixtureData.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "platform/FileUtils.h"

#include <utility>

namespace testing_support {

namespace {

constexpr int kCountdownLimit = 400;
constexpr int kPlayStarted = 200;

} // namespace

void BattleFieldTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
}

void BattleFieldTest::TearDown() {
    director().reset();
    ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* BattleFieldTest::StartToPlay(const BattleReplay::Options& options) {
    if (!replay.Start(options)) {
        return nullptr;
    }
    replay.Run(kPlayStarted, {});
    return BattleReplay::Layer();
}

bool BattleFieldTest::RunToPlay() {
    GGGameData* data = GGGameData::sharedGameData();
    // The limit is on the replay's own frame number, so a call made at frame 400 or later runs
    // nothing and just reports the state.
    while (data->PlayState == kPlayState_Ready && replay.Frame() < kCountdownLimit) {
        replay.Run(replay.Frame() + 1, {});
    }
    return data->PlayState == kPlayState_Play;
}

void BattleFieldTest::Frames(int n, const std::vector<ReplayInput>& inputs) {
    // Run takes an absolute frame: at frame 200, n = 5 runs 201 to 205, and the inputs must carry
    // those numbers.
    replay.Run(replay.Frame() + n, inputs);
}

ReplayInput BattleFieldTest::CallAt(int frame, std::function<void(PlayScene&)> call) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Call;
    input.call = std::move(call);
    return input;
}

} // namespace testing_support
