#pragma once

#include "actions/Action.h"

namespace eng {

// Turns the node's visibility off and on `times` times (hidden in the first half of each
// blink, shown in the second), and puts back the visibility it had when it started at its end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    bool init(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    // Blinking looks the same backwards.
    Blink* reverse() const override { return clone(); }

private:
    unsigned times_ = 0;
    bool wasVisible_ = true;
};

} // namespace eng
