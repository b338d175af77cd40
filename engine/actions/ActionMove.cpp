/*
 * Moves a node in a straight line; MoveTo is a MoveBy whose delta is worked out at the start.
 */
#include "actions/ActionMove.h"

#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From (2, 3) to (10, 3) the delta is (8, 0). Each start computes it again, so a restarted
    // action leaves from the node's position at that time.
    delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

} // namespace eng
