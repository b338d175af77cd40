#pragma once

#include "base/Clock.h"
#include "base/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GGGameData;
class PlayScene;

namespace eng {
class StandInJavaSide;
}

namespace testing_support {

// One scripted input, applied before the frame of its number (frames count from 1).
//   Touch / Down / Move / Up   a finger at `point` (design units, y up)
//   Press                      the enabled menu item tagged `tag` on the battle layer is activated
//   KillEnemies                every enemy on the field takes damage worth its life (the cannon's
//                              fire stands in for the player here)
//   DamageCannon               the cannon loses `amount` hit points
//   Climb                      the pile of climbing enemies reaches `amount`
//   Call                       `call` runs on the battle layer (skipped once it has been left)
struct ReplayInput {
    enum class Kind { Touch, Down, Move, Up, Press, KillEnemies, DamageCannon, Climb, Call };
    int frame = 1;
    Kind kind = Kind::Touch;
    eng::Vec2 point;
    int tag = 0;
    float amount = 0;
    std::function<void(PlayScene&)> call;
};

// What a battle has done so far, read from the game data: a replay that matches another must also show
// that the battle did something.
struct BattleTally {
    int spawned = 0; // enemies the waves brought
    int killed = 0;  // over every kind's counter
    int score = 0;
    int playState = 0;
    bool success = false;
};

// A battle played headlessly from the fixture tables and stage files with a fixed seed and frame time.
// The account is a fresh level-1 one without heroes, items or X-Men. Every frame writes one digest
// line: play state, score, combo, cannon HP, mana, climb height, kill counters and each unit's id,
// kind, state and position; the requests sent, the sounds played and the Java calls made during the
// frame follow on their own lines.
//
// Start the engine test fixture (director, clock, writable folder, search roots) first; the replay
// installs its own clock and Java side.
class BattleReplay {
public:
    struct Options {
        int stageKind = 2;
        int stageKey = 1;
        unsigned seed = 1234;
        double dt = 1.0 / 64;
        // Runs on the game data once the fixture tables are loaded and before the battle is built: owned
        // heroes, items or X-Men, a cannon level.
        std::function<void(GGGameData&)> prepare = nullptr;
        // The fixture battle art behind the test's resources: units and cannon balls of a real size, so
        // the cannon's fire hits. Without it the units have no body and the balls meet nothing.
        bool battleArt = false;
    };

    BattleReplay();
    ~BattleReplay();

    // Sets the stage, seeds the random source and runs the battle scene; false without a battle layer.
    bool Start(const Options& options);
    // Runs frames up to `lastFrame` (or until the battle layer is gone and `stopWhenLeft` is set),
    // applying the inputs due before each frame.
    void Run(int lastFrame, const std::vector<ReplayInput>& inputs, bool stopWhenLeft = true);

    // Runs `frames` frames, each once the requests out have been answered, so their replies land in the
    // same frames on every run; then frames until every reply has reached its handler (the result
    // scene's, after a battle that led there), so none of them lands in a later replay.
    void Settle(int frames);

    // The battle layer of the running scene, null once it has been left.
    static PlayScene* Layer();
    // Name of the running scene's first child ("none" without a scene).
    static std::string RunningSceneName();
    const std::vector<std::string>& Digest() const { return digest_; }
    static BattleTally Tally();
    int Frame() const { return frame_; }

private:
    void Apply(const ReplayInput& input);
    void Record();

    std::shared_ptr<eng::FixedStepClock> clock_;
    std::shared_ptr<eng::StandInJavaSide> java_;
    std::vector<std::string> digest_;
    std::vector<std::string> pending_;
    std::size_t soundsSeen_ = 0;
    int frame_ = 0;
};

} // namespace testing_support
