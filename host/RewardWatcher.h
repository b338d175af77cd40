#pragma once

#include "Transcript.h"

namespace eng {
class Node;
}

// Prints the rewards of a battle as the player reads them: the stage reward card once its flip has shown
// it ("reward card "300 Gold""), and the result scene's panel once its reveal is over, with the stars, the
// total and the texts it revealed in order ("result revealed stars 1 total 440: "+ 120" "221" ...").
class RewardWatcher {
public:
    void check(const eng::Node* scene, Transcript& transcript);

private:
    const eng::Node* shownCard_ = nullptr;
    bool shownResult_ = false;
};
