#pragma once

#include "Transcript.h"

// Prints the battle's play state as it changes and, when it ends, the outcome the result scene
// will read (success flag, score, combo score, gold, best combo); also where the cannon moves to on its
// lift and when the battle pauses or resumes, with the shots fired so far.
class BattleWatcher {
public:
    void check(Transcript& transcript);
    // Battles played to their outcome so far.
    int battlesEnded() const { return battlesEnded_; }

private:
    void checkControls(Transcript& transcript);

    int shownState_ = 0;
    int shownCannonY_ = -1;
    bool shownPaused_ = false;
    int battlesEnded_ = 0;
};
