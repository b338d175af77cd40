#pragma once

#include "Transcript.h"

// Prints the battle's play state as it changes and, when it ends, the outcome the result scene
// will read (success flag, score, combo score, gold, best combo).
class BattleWatcher {
public:
    void check(Transcript& transcript);

private:
    int shownState_ = 0;
};
