#include "actions/RelativeMove.h"

#include "nodes/Node.h"

namespace eng {

void RelativeMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void RelativeMove::update(float t) {
    // Adopt what others did to the position since our last step.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + offsetAt(t);
    target_->setPosition(position);
    previousPosition_ = position;
}

} // namespace eng
