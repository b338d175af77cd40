#pragma once

#include "actions/Action.h"

namespace eng {

// Does nothing for its duration; the pause between the parts of a sequence.
class Delay : public ActionInterval {
public:
    static Delay* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    Delay* clone() const override { return create(duration_); }
    Delay* reverse() const override { return clone(); }
};

} // namespace eng
