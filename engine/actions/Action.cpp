/*
 * Gives actions their default life cycle and turns frame times into the progress value passed to
 * update. Starting an interval rewinds it, so the same object can run again; an instant action
 * goes straight to t = 1.
 */
#include "actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    // A zero duration would divide by zero; such an action completes on its first step.
    duration_ = duration > 0 ? duration : 0;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // With a duration of 2, steps of 0.5 give t = 0, 0.25, 0.5; the clamp keeps a late frame from
    // passing 1.
    const float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
}

// Even a zero-length action is not done until its first step has called update.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

} // namespace eng
