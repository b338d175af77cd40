#pragma once

#include "BattleReplay.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "app/ResourceEnums.h"

#include <string>
#include <vector>

class GGGameData;
class PlayScene;

// Battles played through the replay harness with Z-Uzi that can fight: every X-Man row (allied and
// enemy) gets a skill row, and the account owns and lines up three Z-Uzi of its choice.
class XReplayTest : public testing_support::EngineTest {
protected:
    // Frames of the 3 s countdown (over after 194) and the 0.1 s hold after it: play has started and its
    // first wave has chosen the enemy X-Man (in frame 201).
    static constexpr int kPlayStarted = 202;
    static constexpr int kTagXmanButton = 142;

    void SetUp() override;
    void TearDown() override;

    // The battle of that stage with the line-up of those kinds (owned at level 1), its layer or null.
    // `staminaOnly` lines up X-Men whose rows have no HP, so that they run on their Stamina timer.
    PlayScene* Start(int stageKind, int stageKey, const std::vector<_kAnimChar>& lineup,
                     bool staminaOnly = false);
    // Leaves the battle for an empty scene and clears the battle state.
    void EndBattle();
    void Run(int frames, const std::vector<testing_support::ReplayInput>& inputs = {});
    // The replay's frame numbers for an input `after` frames from now.
    int FrameIn(int after) const { return replay.Frame() + after; }

    // Every X-Man row with a skill row: a 5 s stamina, a 0.5 s wait and short intervals.
    static void GiveXmenSkills(GGGameData& data, bool staminaOnly);

    testing_support::BattleReplay replay;
    testing_support::TempDir writable;
};
