#pragma once

#include "BattleReplay.h"
#include "EngineTest.h"
#include "TempDir.h"

#include <string>
#include <vector>

class GGUnit;
class PlayScene;

// Campaign battles with the skill heroes on the every-kind castle (102), played by the replay harness
// with placeholder art for the heroes' own animations, so that each skill runs its whole course.
class HeroReplayTest : public testing_support::EngineTest {
protected:
    static constexpr int kCastle = 102;
    // Frames of 1/64 s: the 3 s countdown is over after 194.
    static constexpr int kPlayStarted = 200;

    void SetUp() override;
    void TearDown() override;

    // Starts the castle with the heroes of those skill types (0 for none) and runs it to play; the layer.
    PlayScene* Start(int kangType, int youType, int leeType);
    // Ends the battle and empties the managers, ready for another Start.
    void Stop();
    // Runs up to `lastFrame` with the inputs.
    void RunTo(int lastFrame, const std::vector<testing_support::ReplayInput>& inputs = {});

    // The hero behind a skill button tag (139 Kang, 140 You, 141 Lee), null when absent.
    static GGUnit* HeroOf(int tag);
    static bool ButtonEnabled(int tag);
    static bool CoolingDown(int tag);
    static int UseCount(int tag);
    static float Mana();
    static void SetMana(float mana);

    static testing_support::ReplayInput Press(int frame, int tag);
    static testing_support::ReplayInput Call(int frame, std::function<void(PlayScene&)> call);

    testing_support::BattleReplay replay;
    testing_support::TempDir writable;
};
