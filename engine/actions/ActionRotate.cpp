#include "actions/ActionRotate.h"

#include "base/Create.h"
#include "nodes/Node.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The signed turn in (-180, 180] that lands on the same direction as the end angle.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    turn_ = turn;
}

void RotateTo::update(float t) {
    // Only the very end is exactly 1; an overshooting ease swings past it along the turn.
    target_->setRotation(t == 1 ? end_ : start_ + turn_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + degrees_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, degrees_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -degrees_);
}

} // namespace eng
