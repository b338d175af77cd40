#pragma once

#include "Transcript.h"

#include <string>

namespace eng {
class Node;
}

// Follows the title's start-up as the player and the servers see it: prints each step the first time it
// is reached ("start-up step 3/8: patch"), every new text of the title's progress line and the moment
// "Touch to Play!!!" shows. The steps, in order: URL information, version, patch, data load, sign-in,
// login, account, Touch to Play!!!; each is known by the request it sends, the Java call it makes or what
// the title shows. A restart at the title (a new language, another sign-in) starts them again.
class StartUpWatcher {
public:
    enum Step { kNone, kUrlInformation, kVersion, kPatch, kDataLoad, kSignIn, kLogin, kAccount, kReady };

    // The step a script names ("urlinfo", "version", "patch", "data", "sign-in", "login", "account",
    // "ready"); kNone for another word.
    static Step stepNamed(const std::string& name);
    static const char* nameOf(Step step);
    // "7/8: account".
    static std::string describe(Step step);

    // The game is on its way back to the title: its start-up begins again.
    void restart();
    // A request the game sent (its path) and a Java method it called.
    void noteRequest(const std::string& path, Transcript& transcript);
    void noteJavaCall(const std::string& method, Transcript& transcript);
    // Once per frame: what the running scene's title shows.
    void check(const eng::Node* scene, Transcript& transcript);

    Step reached() const { return reached_; }

private:
    void reach(Step step, Transcript& transcript);

    Step reached_ = kNone;
    std::string progress_;
    bool touchShown_ = false;
};
