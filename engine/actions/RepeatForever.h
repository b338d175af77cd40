#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an action again and again until it is stopped. The time a step carries past the end of
// a loop goes into the next loops, as many as it covers, each ending with t = 1 and stop();
// an action of no duration runs once a step.
class RepeatForever : public Action {
public:
    // Null (and a log line) for a null action.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
