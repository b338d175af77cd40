#pragma once

#include "BattleFieldTest.h"
#include "app/ResourceEnums.h"

class GGUnit;
class PlayScene;

// The every-kind castle (102) played through the replay harness up to the start of play, so that
// enemies placed here meet a real battle layer; the random source, the frame time and the shared
// burst counters of dragons I and J are pinned for every test.
class EnemyFieldTest : public testing_support::BattleFieldTest {
protected:
    static constexpr int kCastle = 102;
    // Frames of 1/64 s: the 3 s countdown is over after 194.
    static constexpr int kPlayStarted = 200;
    static constexpr float kDt = 1.0f / 64;

    void SetUp() override;

    // Starts castle 102 and runs it to play; the cannon cannot be hurt, so fires live out their path.
    void StartField();
    // An enemy of the kind from the unit manager, in the list, not counted, at `x` (its spawn point
    // when x < 0), immortal unless `mortal`, so that the cannon's own fire leaves it alone.
    GGUnit* Spawn(_kAnimChar kind, _kAnimState state, float x, bool mortal = false, int variant = 0);
    // The battle's enemy fires tagged `tag` now in flight.
    static int FiresTagged(int tag);
    static PlayScene* Battle();
};
