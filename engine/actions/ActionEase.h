#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an interval action along an easing curve: the inner action gets ease(t) for the ease's t.
// The curve may leave 0..1 on the way (overshoot), but the inner action always ends with
// exactly t = 1, so eased moves land on their end and eased sequences finish every part.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) final;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;
    // The inner action's reverse; null when it has none.
    ActionInterval* reversedInner() const;

    RefPtr<ActionInterval> inner_;
};

} // namespace eng
