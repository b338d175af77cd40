#pragma once

#include "actions/Action.h"
#include "base/RefPtr.h"

#include <vector>

namespace eng {

// Runs its parts together, all starting at once; the longest sets the duration. Instant parts
// happen on the first step; a shorter part gets t = 1 and stop() when its own time is up.
// The longest parts follow the spawn's t as it is, so an ease that overshoots still shows.
class Spawn : public ActionInterval {
public:
    // Null (and a log line) when a part is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Rest> static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The reversed parts, the shorter ones delayed so that all end together as they began;
    // null when a part has no reverse.
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

} // namespace eng
