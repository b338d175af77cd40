#pragma once

#include "actions/Action.h"

namespace eng {

class ProgressTimer;

// Runs a progress timer's percentage from one value to another over the duration, linearly.
// On a target that is not a progress timer it does nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);

    void update(float t) override;
    ProgressFromTo* clone() const override;

protected:
    ProgressTimer* timer() const;

    float from_ = 0;
    float to_ = 0;
};

// Runs the percentage from wherever it stands when the action starts to the given value.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float toPercentage);
    bool init(float duration, float toPercentage) { return ProgressFromTo::init(duration, 0, toPercentage); }

    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override;
};

} // namespace eng
