/*
 * Adds a parabolic lift to a straight move. JumpTo reuses JumpBy's curve with a delta worked out
 * from the target's position on each start.
 */
#include "actions/ActionJump.h"

#include "base/Create.h"
#include "nodes/Node.h"

#include <cmath>

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, unsigned jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const {
    // How far the current hop has come: with 2 jumps, t = 0.75 gives 0.5. At t = 1 it wraps to 0,
    // so the move ends without lift.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top exactly height_.
    const float lift = height_ * 4 * hop * (1 - hop);
    return {delta_.x * t, delta_.y * t + lift};
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back arcs to the same side.
    return create(duration_, -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, unsigned jumps) {
    end_ = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

} // namespace eng
