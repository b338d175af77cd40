/*
 * Blinks a node by deriving its visibility from the progress alone, and restores the saved
 * visibility on stop.
 */
#include "actions/Blink.h"

#include "base/Create.h"
#include "nodes/Node.h"

#include <cmath>

namespace eng {

Blink* Blink::create(float duration, unsigned times) {
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (times_ == 0) {
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.1 hides and t = 0.3 shows, but t = 1 leaves remainder 0
    // and hides, so the end relies on stop.
    const float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(wasVisible_);
    }
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

} // namespace eng
