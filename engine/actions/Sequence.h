#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

#include <vector>

namespace eng {

// Runs its parts one after another. Its duration is the sum of theirs and each part gets its
// own share of the time. A part starts when the sequence reaches it, and gets t = 1 and stop()
// before the next one starts; one large step finishes every part it passes, and runs every
// instant part at the point it reaches, also after one of them has stopped the node's actions or
// removed the node (the action manager keeps the node and the action alive through the step).
// The sequence only moves forward: an ease that swings t back leaves finished parts finished.
class Sequence : public ActionInterval {
public:
    // Null (and a log line) when a part is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Rest> static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed parts in reverse order; null when a part has no reverse.
    Sequence* reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        // Where the part begins and ends, as fractions of the whole.
        float begin;
        float end;
    };
    // One block for the parts and their times, which every step reads.
    std::vector<Part> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace eng
