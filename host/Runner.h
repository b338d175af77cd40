#pragma once

#include "AccountWatcher.h"
#include "BattleHand.h"
#include "BattleWatcher.h"
#include "CardsWatcher.h"
#include "ConfirmedAccountCheck.h"
#include "HostOptions.h"
#include "InputScript.h"
#include "PopupWatcher.h"
#include "ProgressWatcher.h"
#include "RewardWatcher.h"
#include "SavedFilesCheck.h"
#include "StageMapWatcher.h"
#include "StartUpWatcher.h"
#include "TopBarWatcher.h"
#include "Transcript.h"

#include <jni.h>

#include <memory>

namespace eng {
class FixedStepClock;
class StandInJavaSide;
} // namespace eng
namespace testing_support {
class GameServer;
class PatchServer;
} // namespace testing_support

// Plays the Android app around the module: loads it (load hook, then native-init with the
// surface size), plays its Java side with a stand-in, feeds the script's input between frames
// and runs one frame per step until the director ends or the frame limit is reached.
class Runner {
public:
    Runner(const HostOptions& options, Transcript& transcript);
    ~Runner();

    void run(const InputScript& script);
    // False once an expect-popup or an await missed, a saved file read back broken, a fault changed the
    // account or a server command had no server.
    bool passed() const { return failures_ == 0; }

private:
    void start();
    // The game server answering every request of the game, the patch server its data package.
    void startServers();
    static bool isJavaScripting(const ScriptCommand& command);
    // One frame; false once the run is over.
    bool step();
    void apply(const ScriptCommand& command);
    void applyServer(const ScriptCommand& command);
    void expectPopup(int tag);
    // Frames until `reached` holds, at most `seconds` of them; false when it never did.
    template <class Reached> bool await(double seconds, Reached reached);
    void typeText(const std::string& text);
    void checkSaves();
    void checkConfirmedAccount();
    void fail(const std::string& what);
    // Design units (y up) to surface pixels (y down), as the Java side reports touches.
    void touch(void (*native)(JNIEnv*, jobject, jint, jfloat, jfloat), float x, float y);
    bool finished();

    HostOptions options_;
    Transcript& transcript_;
    PopupWatcher popups_;
    TopBarWatcher topBar_;
    AccountWatcher account_;
    CardsWatcher cards_;
    ProgressWatcher progress_;
    BattleWatcher battle_;
    StageMapWatcher stageMap_;
    RewardWatcher rewards_;
    testing_support::BattleHand hand_;
    bool handOn_ = false;
    StartUpWatcher startUp_;
    std::unique_ptr<testing_support::GameServer> server_;
    std::unique_ptr<testing_support::PatchServer> patches_;
    std::shared_ptr<eng::StandInJavaSide> java_;
    std::shared_ptr<eng::FixedStepClock> clock_;
    SavedFilesCheck saves_;
    ConfirmedAccountCheck confirmed_;
    long frame_ = 0;
    bool over_ = false;
    int failures_ = 0;
    long savesChecked_ = 0;
    int expectationsMet_ = 0;
    std::string saveProblem_;
    std::string accountProblem_;
    long requests_ = 0;
};
