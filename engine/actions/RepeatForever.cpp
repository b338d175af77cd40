/*
 * Loops one inner action by restarting it whenever it reports done, feeding the time left over
 * from one loop into the next within the same step. init must have stored a non-null action first,
 * since no other method checks inner_ again.
 */
#include "actions/RepeatForever.h"

#include "base/Create.h"
#include "base/Log.h"

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        Log::write("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    while (inner_->isDone()) {
        const float duration = inner_->getDuration();
        // Taken before the restart, while the inner action still holds the finished loop's time.
        // With a duration of 1 and 2.5 elapsed, over is 1.5.
        const float over = inner_->getElapsed() - duration;
        inner_->stop();
        inner_->startWithTarget(target_);
        // An action of no duration could be done again at once, so without this return the loop
        // might never end.
        if (duration <= 0) {
            return;
        }
        inner_->step(0); // the new loop's t = 0
        // Time too large to split into loops in float precision is dropped rather than looped on.
        if (over <= 0 || over - duration >= over) {
            return;
        }
        inner_->step(over);
    }
}

void RepeatForever::stop() {
    if (target_) {
        inner_->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

} // namespace eng
