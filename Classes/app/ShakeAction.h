#pragma once

#include "actions/Action.h"

// Screen shake: every step puts the target at a random point within the ranges around the origin (not
// around where it stood), and the end puts it back where it was when the shake started.
class ShakeAction : public eng::ActionInterval {
public:
    // A new autoreleased shake of `duration` seconds within +-xRange, +-yRange of the origin.
    static ShakeAction* actionWithDuration(float duration, float xRange, float yRange);
    // The same range along both axes.
    static ShakeAction* actionWithDuration(float duration, float range);
    bool init(float duration, float xRange, float yRange);

    void startWithTarget(eng::Node* target) override;
    // The normalised time is not used: each step draws x, then y.
    void update(float t) override;
    void stop() override;
    ShakeAction* clone() const override;

    float getStartX() const { return startX_; }
    float getStartY() const { return startY_; }

private:
    float startX_ = 0;
    float startY_ = 0;
    float xRange_ = 0;
    float yRange_ = 0;
};
