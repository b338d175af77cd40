#pragma once

#include "EngineTest.h"
#include "TempDir.h"

class PlayScene;

// A battle layer built from the fixture tables and stage files: the account has no skill heroes and no
// items, the random source is pinned, and each test chooses the stage by StageKind and StageKey.
class BattleSetupTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the stage, builds a battle scene, makes it the running one (no frame run) and answers its battle
    // layer (null without one).
    PlayScene* StartBattle(int stageKind, int stageKey);

    testing_support::TempDir writable;
};
