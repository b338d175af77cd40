/*
 * Keeps two lists of handlers sorted by priority, plus a map of the fingers now down, and turns
 * each reported event into calls on those handlers. The four public touch methods lead into
 * dispatch(), which finds or makes the touches, walks the targeted list, then the standard one,
 * and lets go of touches that ended. While dispatching_ is above zero, additions and removals are
 * only noted; applyPendingChanges() carries them out when the outermost delivery is done. Priority
 * changes act on the lists at once, which is why dispatch() walks copies of them.
 */
#include "input/TouchDispatcher.h"

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <algorithm>

namespace eng {

// One registration, with just one of targeted and standard set. It is shared by pointer, so the
// list copies that dispatch() walks and the live lists see the same claims.
struct TouchDispatcher::Handler {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    // Address of the interface the delegate registered with. An object that implements both
    // interfaces has two such addresses, so its two registrations are found and removed
    // separately.
    const void* key = nullptr;
    int priority = 0;
    bool swallows = false;
    // Breaks ties between equal priorities. It is kept when the priority changes, so a moved
    // handler takes its place among its new equals by age.
    unsigned long registration = 0;
    // Touches this handler claimed and whose end it has not heard yet. The pointers are not
    // retained, so they must be dropped before the touch is released.
    std::vector<Touch*> claimed;

    bool claims(const Touch* touch) const {
        return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
    }
    // Casts across from the delegate interface to Ref; null when the delegate is not a Ref, and
    // then nothing is retained.
    Ref* owner() const { return targeted ? dynamic_cast<Ref*>(targeted) : dynamic_cast<Ref*>(standard); }
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    forgetTouches();
}

// Gives up the map's reference to each touch without telling any handler. Claims still point at
// these touches, so callers empty the handler lists first, or are destroying the dispatcher.
void TouchDispatcher::forgetTouches() {
    for (auto& [id, touch] : touches_) {
        touch->release();
    }
    touches_.clear();
}

void TouchDispatcher::insertByPriority(std::vector<std::shared_ptr<Handler>>& list,
                                       const std::shared_ptr<Handler>& handler) {
    // Finds the first handler that sorts after the new one. With priorities 0, 0, 5 in the list, a
    // newly registered 0 goes in third, before the 5.
    auto at = std::upper_bound(list.begin(), list.end(), handler, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->registration < b->registration;
    });
    list.insert(at, handler);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    // A second registration is ignored and the first keeps its priority. A delegate removed
    // earlier in the same delivery no longer counts as registered, so it can be added again.
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    handler->key = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->registration = nextRegistration_++;
    if (dispatching_ > 0) {
        pendingAdds_.push_back(handler);
    } else {
        insertByPriority(targeted_, handler);
    }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->key = delegate;
    handler->priority = priority;
    handler->registration = nextRegistration_++;
    if (dispatching_ > 0) {
        pendingAdds_.push_back(handler);
    } else {
        insertByPriority(standard_, handler);
    }
}

// Claims vanish with the handler, and no touchCancelled is sent for them. During a delivery the
// key is only noted, but isRemoved() silences the handler from then on.
void TouchDispatcher::removeKey(const void* key) {
    if (!key) {
        return;
    }
    auto match = [key](const auto& h) { return h->key == key; };
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(), match), pendingAdds_.end());
    if (dispatching_ > 0) {
        pendingRemovals_.push_back(key);
        return;
    }
    targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), match), targeted_.end());
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(), match), standard_.end());
}

void TouchDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    if (dispatching_ > 0) {
        // The touches must outlive the running delivery, so they too are let go only at its end.
        // Handlers added after this call, still within the delivery, survive it.
        pendingRemoveAll_ = true;
        return;
    }
    targeted_.clear();
    standard_.clear();
    forgetTouches();
}

bool TouchDispatcher::isRemoved(const void* key) const {
    return pendingRemoveAll_ ||
           std::find(pendingRemovals_.begin(), pendingRemovals_.end(), key) != pendingRemovals_.end();
}

bool TouchDispatcher::isKeyRegistered(const void* key) const {
    auto match = [key](const auto& h) { return h->key == key; };
    // Checked before the removals, because a delegate removed and added again in one delivery has
    // its key in both lists and counts as registered.
    if (std::any_of(pendingAdds_.begin(), pendingAdds_.end(), match)) {
        return true;
    }
    return !isRemoved(key) && (std::any_of(targeted_.begin(), targeted_.end(), match) ||
                               std::any_of(standard_.begin(), standard_.end(), match));
}

void TouchDispatcher::setKeyPriority(int priority, const void* key) {
    auto match = [key](const auto& h) { return h->key == key; };
    // A handler added during this delivery waits in the pending list; it takes the new priority there.
    auto pending = std::find_if(pendingAdds_.begin(), pendingAdds_.end(), match);
    if (pending != pendingAdds_.end()) {
        (*pending)->priority = priority;
        return;
    }
    for (auto* list : {&targeted_, &standard_}) {
        auto at = std::find_if(list->begin(), list->end(), match);
        if (at != list->end()) {
            // Holds the handler while it is in neither place, since erasing may drop the last
            // other pointer to it. The list must be re-sorted by taking it out and inserting it
            // again.
            auto handler = *at;
            list->erase(at);
            handler->priority = priority;
            insertByPriority(*list, handler);
            return;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    cancelStaleTouches(ids);
    dispatch(Phase::Began, ids, locations);
}
void TouchDispatcher::touchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Moved, ids, locations);
}
void TouchDispatcher::touchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Ended, ids, locations);
}
void TouchDispatcher::touchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    dispatch(Phase::Cancelled, ids, locations);
}

// Collects first and dispatches afterwards, because the cancelling dispatch erases from touches_.
// If finger 3 is still down when 3 begins, its old touch is cancelled at its last location, and
// the Began dispatch then makes a new one.
void TouchDispatcher::cancelStaleTouches(const std::vector<int>& ids) {
    std::vector<int> stale;
    std::vector<Vec2> where;
    for (int id : ids) {
        auto found = touches_.find(id);
        if (found != touches_.end()) {
            stale.push_back(id);
            where.push_back(found->second->getLocation());
        }
    }
    if (!stale.empty()) {
        dispatch(Phase::Cancelled, stale, where);
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& locations) {
    if (!enabled_) {
        return;
    }
    // Find or make the touches this event is about.
    TouchSet touches;
    // The shorter list sets the limit: two ids with one location handle just the first id. For
    // phases other than Began, an id that is not down is passed over.
    for (std::size_t i = 0; i < ids.size() && i < locations.size(); ++i) {
        auto found = touches_.find(ids[i]);
        if (phase == Phase::Began) {
            if (found != touches_.end()) {
                continue; // the same id twice in one event
            }
            Touch* touch = new Touch(ids[i], locations[i]);
            touches_[ids[i]] = touch;
            touches.push_back(touch);
        } else if (found != touches_.end()) {
            found->second->moveTo(locations[i]);
            touches.push_back(found->second);
        }
    }
    if (touches.empty()) {
        return;
    }

    ++dispatching_;
    Event event;
    // Shrinks as handlers swallow, while `touches` stays whole for the clean-up after the
    // delivery.
    TouchSet unswallowed = touches;
    // A callback may call setPriority(), which reorders the live list at once and would invalidate
    // iterators into it. The new order counts from the next dispatch.
    const auto targeted = targeted_;
    for (const auto& handler : targeted) {
        if (unswallowed.empty()) {
            continue;
        }
        // Walks a copy because a swallowed touch is erased from `unswallowed` inside the loop.
        for (Touch* touch : TouchSet(unswallowed)) {
            // Asked again for each touch, since the handler may be removed by its own callback for
            // the one before. It must also come before owner(), which reads the delegate, and a
            // removed delegate may be gone already.
            if (isRemoved(handler->key)) {
                break;
            }
            RefPtr<Ref> keepAlive(handler->owner());
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = handler->targeted->touchBegan(touch, &event);
                if (claimed) {
                    handler->claimed.push_back(touch);
                }
            } else if (handler->claims(touch)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    handler->targeted->touchMoved(touch, &event);
                } else {
                    // claims() has just found the touch, so the search cannot come up empty. The
                    // claim is dropped before the callback, so the handler no longer holds it
                    // while handling the end.
                    handler->claimed.erase(
                        std::find(handler->claimed.begin(), handler->claimed.end(), touch));
                    if (phase == Phase::Ended) {
                        handler->targeted->touchEnded(touch, &event);
                    } else {
                        handler->targeted->touchCancelled(touch, &event);
                    }
                }
            }
            // Applies in every phase, so a swallowed finger stays hidden from later handlers until
            // it ends. With touches A and B and a swallower that claimed A, later handlers get
            // only B.
            if (claimed && handler->swallows) {
                unswallowed.erase(std::find(unswallowed.begin(), unswallowed.end(), touch));
            }
        }
    }
    if (!unswallowed.empty()) {
        const auto standard = standard_;
        for (const auto& handler : standard) {
            if (isRemoved(handler->key)) {
                continue;
            }
            RefPtr<Ref> keepAlive(handler->owner());
            switch (phase) {
            case Phase::Began:
                handler->standard->touchesBegan(unswallowed, &event);
                break;
            case Phase::Moved:
                handler->standard->touchesMoved(unswallowed, &event);
                break;
            case Phase::Ended:
                handler->standard->touchesEnded(unswallowed, &event);
                break;
            case Phase::Cancelled:
                handler->standard->touchesCancelled(unswallowed, &event);
                break;
            }
        }
    }
    --dispatching_;

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) {
            touches_.erase(touch->getID());
            // Also clears the claim of a handler that did not hear the end because one before it
            // swallowed the touch. Left in place, the stale pointer could match a later touch made
            // at the same address.
            for (auto* list : {&targeted_, &standard_}) {
                for (auto& handler : *list) {
                    handler->claimed.erase(
                        std::remove(handler->claimed.begin(), handler->claimed.end(), touch),
                        handler->claimed.end());
                }
            }
            touch->release();
        }
    }
    // The count, rather than a flag, keeps a delivery started inside a callback from changing the
    // lists while the outer one is still running.
    if (dispatching_ == 0) {
        applyPendingChanges();
    }
}

// Removals come before additions, so a delegate removed and added again in one delivery loses its
// old handler and keeps the new one.
void TouchDispatcher::applyPendingChanges() {
    if (pendingRemoveAll_) {
        targeted_.clear();
        standard_.clear();
        forgetTouches();
        pendingRemoveAll_ = false;
    }
    for (const void* key : pendingRemovals_) {
        auto match = [key](const auto& h) { return h->key == key; };
        targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), match), targeted_.end());
        standard_.erase(std::remove_if(standard_.begin(), standard_.end(), match), standard_.end());
    }
    pendingRemovals_.clear();
    for (auto& handler : pendingAdds_) {
        insertByPriority(handler->targeted ? targeted_ : standard_, handler);
    }
    pendingAdds_.clear();
}

} // namespace eng
