#pragma once

#include "EngineTest.h"
#include "TempDir.h"

class PlayScene;

// A fixture battle for the X-Man appearances and the cupid train: the fixture tables and stage files, a
// plain account, the random source pinned. The battle is built but its frames are only run where a
// test asks (director frames deliver the picture loads; the manager's calls are made directly).
class XmanBattleTest : public testing_support::EngineTest {
protected:
    static constexpr float kDt = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    // Builds the battle of that stage as the running scene (the one before torn down first); its layer.
    PlayScene* StartBattle(int stageKind, int stageKey, unsigned seed = 1234);
    // Gives every X-Man row (allied and enemy, levels 1 to 5) a skill row dealing `damage`.
    static void GiveXmenSkills(float damage);
    // Runs the cupid train's update for `seconds` in steps of kDt.
    static void RunCupid(double seconds);

    PlayScene* battle = nullptr;
    testing_support::TempDir writable;
};
