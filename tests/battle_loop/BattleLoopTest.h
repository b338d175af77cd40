#pragma once

#include "EngineTest.h"
#include "TempDir.h"

class PlayScene;

// A fixture battle for the frame loop: the fixture tables and stage files, an account without heroes
// or items, the random source pinned. Tests either run whole director frames or step the layer's own
// Update with the fixed 1/64 s.
class BattleLoopTest : public testing_support::EngineTest {
protected:
    static constexpr float kDt = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    // Builds the battle of that stage and makes its scene the running one (a frame later when another
    // scene runs); its layer, or null.
    PlayScene* StartBattle(int stageKind, int stageKey);
    // Steps the layer's Update by kDt n times (no director frame).
    void Step(int n = 1);
    // Steps until the countdown has handed over to play; false when it never did.
    bool StepToPlay();

    PlayScene* battle = nullptr;
    testing_support::TempDir writable;
};
