#pragma once

namespace testing_support {

// A player's hand on the battle's cannon, for headless battles (the host runner, the replay tests): at
// each step it drags the cannon a little further down its lift, so its shots walk along the ground with
// the enemies towards the wall, and starts again from the top; while a cupid's train comes by, it holds
// the cannon at the train's height so that its pick-ups fly into it. Touches go through the director's
// touch dispatcher, as the player's would.
class BattleHand {
public:
    // Seconds between two moves; 12 frames of 1/64 s.
    static constexpr float kStepSeconds = 0.1875f;

    // One move of the hand; nothing without a battle in play.
    void Step();
    // Called every frame with its time: a move whenever kStepSeconds have passed.
    void Update(float dt);

private:
    float sweepY_ = 0;
    float sinceStep_ = 0;
};

} // namespace testing_support
