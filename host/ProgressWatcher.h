#pragma once

#include "Transcript.h"

#include <map>
#include <string>

// Prints the account's progress whenever the replies change it: level and experience, gold, gems and
// Bulra, the newest castle of each campaign ("account level 12 exp 460/1300 gold 12950 gems 100 bulra 15
// castles 7 1002"), and each stage record on its own line ("stage record 6: stars 1, high score 440,
// best combo 8").
class ProgressWatcher {
public:
    void check(Transcript& transcript);

private:
    std::string shownAccount_;
    // The line last printed for each record, by castle.
    std::map<int, std::string> shownRecords_;
};
