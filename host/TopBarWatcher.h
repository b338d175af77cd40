#pragma once

#include "Transcript.h"

#include <string>

namespace eng {
class Node;
}

// Prints the running scene's top-bar counts (gems, gold, Bulra, recharge countdown) whenever
// they change, so a transcript shows what a reply did to the account.
class TopBarWatcher {
public:
    void check(const eng::Node* scene, Transcript& transcript);

private:
    std::string shown_;
};
