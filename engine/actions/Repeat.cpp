#include "actions/Repeat.h"

#include "base/Create.h"
#include "base/Log.h"

#include <algorithm>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::write("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::startInner() {
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
}

void Repeat::update(float t) {
    // Loop ends are computed as t is (a float fraction), so an end that falls on a step is met on it.
    while (completed_ < times_ && t >= static_cast<float>(completed_ + 1) / static_cast<float>(times_)) {
        startInner();
        inner_->update(1);
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    if (completed_ < times_) {
        double progress = static_cast<double>(t) * times_ - completed_;
        if (completed_ > 0) {
            progress = std::max(progress, 0.0); // rounding may put a new loop's start a hair below 0
        }
        startInner();
        inner_->update(static_cast<float>(progress));
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        inner_->stop();
        innerStarted_ = false;
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

} // namespace eng
