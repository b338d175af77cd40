#include "actions/ActionEase.h"

#include "base/Log.h"

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        Log::write("ActionEase: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    inner_->update(t < 1 ? ease(t) : 1.0f);
}

void ActionEase::stop() {
    if (target_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

ActionInterval* ActionEase::reversedInner() const {
    // The reverse of an interval action is an interval action of the same length.
    return dynamic_cast<ActionInterval*>(inner_->reverse());
}

} // namespace eng
