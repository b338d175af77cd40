#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace eng {

// Runs an action `times` times in a row. One large step completes as many loops as it covers;
// each loop ends with t = 1 and stop() before the next starts again from t = 0.
class Repeat : public ActionInterval {
public:
    // Null (and a log line) for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    // The reversed action repeated; null when it has no reverse.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    void startInner();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

} // namespace eng
