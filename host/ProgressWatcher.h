#pragma once

#include "Transcript.h"
#include "data/PuzzleManager.h"

#include <map>
#include <string>

// Prints the account's progress whenever the replies change it: level and experience, gold, gems and
// Bulra, the newest castle of each campaign ("account level 12 exp 460/1300 gold 12950 gems 100 bulra 15
// castles 7 1002"), then on lines of their own each stage record ("stage record 6: stars 1, high score
// 440, best combo 8") and the pieces of each puzzle board ("puzzle board 2: placed 1003, loose none").
class ProgressWatcher {
public:
    void check(Transcript& transcript);

private:
    std::string shownAccount_;
    // The line last printed for each record, by castle.
    std::map<int, std::string> shownRecords_;
    std::string shownBoards_[PuzzleManager::kSetCount];
};
