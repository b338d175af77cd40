#pragma once

#include "actions/Action.h"

namespace eng {

// Turns to `degrees` the short way round (at most half a turn). On the way the angle runs on from
// the start (30 to 350 passes 10 and reaches -10); the last step sets exactly `degrees`, which
// looks the same.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

// Turns by `degrees`, clockwise when positive.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float degrees_ = 0;
    float start_ = 0;
};

} // namespace eng
