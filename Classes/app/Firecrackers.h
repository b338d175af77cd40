#pragma once

namespace eng {
class Node;
}

// A burst of firecrackers, as the result scene and the level-up popup set them off: `count` empty
// sprites tagged kFirstTag + i on the parent at `zOrder`, each at a random point of the area from
// (128, 128), at a random scale from 1 to 1.99, waiting a random time, then playing one of the three
// "Fx_firecracker_%02d" effects once and leaving the parent. Every number is a fresh draw of the game's
// random source.
struct FirecrackerBurst {
    static constexpr int kFirstTag = 10000;

    int count = 0;
    int width = 0;
    int height = 0;
    // The wait: (draw mod waitSteps) x waitStep seconds.
    int waitSteps = 1;
    float waitStep = 0;
    // The effect's run: seconds + (draw mod extraSteps) x 0.01 s.
    float seconds = 0;
    int extraSteps = 1;

    void SetOff(eng::Node* parent, int zOrder) const;
};
