#pragma once

#include "Transcript.h"

#include <string>

namespace eng {
class Node;
}

// Prints what the stage map shows of its campaign whenever it changes: the castles opened, and a newly
// opened castle while it drops in with its unlock effect ("stage map normal: 7 castles, castle 7 drops in",
// then "stage map normal: 7 castles" once it has landed).
class StageMapWatcher {
public:
    void check(const eng::Node* scene, Transcript& transcript);

private:
    std::string shown_;
};
