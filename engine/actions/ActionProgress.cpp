/*
 * Sets a progress timer's percentage to a linear blend of two values. ProgressTo reads the first
 * value from the timer on each start, replacing the 0 given at init.
 */
#include "actions/ActionProgress.h"

#include "base/Create.h"
#include "resources/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (ProgressTimer* timer = this->timer()) {
        // From 20 to 80, t = 0.5 sets 50.
        timer->setPercentage(from_ + (to_ - from_) * t);
    }
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

ProgressTimer* ProgressFromTo::timer() const {
    // Gives null for another kind of node, and also while target_ is null, before a start or after
    // stop; callers must check.
    return dynamic_cast<ProgressTimer*>(target_);
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
    return createAutoreleased<ProgressTo>(duration, toPercentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (ProgressTimer* timer = this->timer()) {
        from_ = timer->getPercentage();
    }
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

} // namespace eng
