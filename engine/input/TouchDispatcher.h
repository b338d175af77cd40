#pragma once

#include "input/TouchDelegates.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

// Delivers touches: targeted handlers first, by priority (lower first; equal priorities in
// order of registration); a swallowing claimer hides its touch from every later handler.
// Then the standard handlers get the remaining touches as sets. Registrations made during a
// delivery first hear the next event; a handler removed during a delivery hears nothing more
// of it (it may be about to go away) and leaves the lists after it. A handler that is also a
// Ref is retained for the length of each delivery to it.
// A finger reported down again under an id that is still down (its end was lost, or came
// while dispatch was off) is first cancelled, so its claimers let go, then begins anew.
// Handlers are keyed by the delegate interface they registered with; the typed overloads keep
// a Layer pointer from silently naming neither of its two interfaces.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate) { removeKey(delegate); }
    void removeDelegate(StandardTouchDelegate* delegate) { removeKey(delegate); }
    // Also forgets the fingers that are down: nothing is left to claim them.
    void removeAllDelegates();
    bool isRegistered(const TargetedTouchDelegate* delegate) const { return isKeyRegistered(delegate); }
    bool isRegistered(const StandardTouchDelegate* delegate) const { return isKeyRegistered(delegate); }
    void setPriority(int priority, const TargetedTouchDelegate* delegate) {
        setKeyPriority(priority, delegate);
    }
    void setPriority(int priority, const StandardTouchDelegate* delegate) {
        setKeyPriority(priority, delegate);
    }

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

    void removeKey(const void* key);
    bool isKeyRegistered(const void* key) const;
    void setKeyPriority(int priority, const void* key);
    bool isRemoved(const void* key) const;
    void cancelStaleTouches(const std::vector<int>& ids);
    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& locations);
    void applyPendingChanges();
    void forgetTouches();
    static void insertByPriority(std::vector<std::shared_ptr<Handler>>& list,
                                 const std::shared_ptr<Handler>& handler);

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
