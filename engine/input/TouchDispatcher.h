#pragma once

#include "input/TouchDelegates.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

// Delivers touches: targeted handlers first, by priority (lower first; equal priorities in
// order of registration); a swallowing claimer hides its touch from every later handler.
// Then the standard handlers get the remaining touches as sets. Registration changes made
// during a delivery take effect after it. A handler that is also a Ref is retained for the
// length of each delivery to it.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    bool isRegistered(const void* delegate) const;
    void setPriority(int priority, const void* delegate);

    void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
    bool isDispatchEnabled() const { return enabled_; }

    // Touches in design units, y up; ids name the fingers.
    void touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& locations);

private:
    struct Handler;
    enum class Phase { Began, Moved, Ended, Cancelled };

    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void applyPendingChanges();
    static void insertByPriority(std::vector<std::shared_ptr<Handler>>& list, const std::shared_ptr<Handler>& handler);

    std::vector<std::shared_ptr<Handler>> targeted_;
    std::vector<std::shared_ptr<Handler>> standard_;
    std::vector<std::shared_ptr<Handler>> pendingAdds_;
    std::vector<const void*> pendingRemovals_;
    bool pendingRemoveAll_ = false;
    std::map<int, Touch*> touches_;
    unsigned long nextRegistration_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace eng
