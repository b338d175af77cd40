/*
 * Runs one step in a fixed order: per-frame updates, timers, then one item from each delivery
 * queue. While callbacks run, the main lists are neither grown nor shrunk: removals only set a
 * flag and additions wait in separate lists, until collectRemoved applies both at the end. Targets
 * are held as plain pointers, so a target must be unscheduled before it is destroyed. The queue
 * list is shared by all schedulers and has its own mutex; the other state has no lock.
 */
#include "base/Scheduler.h"

#include "base/MainThreadQueue.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

#include <algorithm>
#include <mutex>

namespace eng {

struct Scheduler::Update {
    Ref* target;
    int priority;
    ScheduleCallback callback;
    bool paused;
    // Set instead of erasing the entry, so the indices of a running step stay valid; every search
    // must skip entries that carry it.
    bool removed = false;
};

struct Scheduler::Timer {
    Ref* target;
    std::string key;
    ScheduleCallback callback;
    double interval;
    unsigned remainingRepeats;
    double delay;
    bool paused;
    bool delayDone;
    bool counting = false;
    double elapsed = 0;
    bool removed = false;
};

namespace {

constexpr double kFiringMargin = 1e-6;

std::mutex& queuesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<MainThreadQueue*>& deliveryQueues() {
    static std::vector<MainThreadQueue*> queues;
    return queues;
}

template <class Entry> bool alive(const std::shared_ptr<Entry>& entry) { return !entry->removed; }

template <class List, class Pred> void markRemoved(List& list, Pred pred) {
    for (auto& entry : list) {
        if (!entry->removed && pred(*entry)) {
            entry->removed = true;
        }
    }
}

} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, int priority, ScheduleCallback callback, bool paused) {
    // A target has at most one live update, so scheduling again replaces its callback and
    // priority.
    unscheduleUpdate(target);
    auto entry = std::make_shared<Update>(Update{target, priority, std::move(callback), paused});
    if (stepping_) {
        addedUpdates_.push_back(entry);
        return;
    }
    // upper_bound places the entry after its equals: a new 0 among priorities 0, 0, 5 goes in at
    // index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto match = [target](const Update& u) { return u.target == target; };
    markRemoved(updates_, match);
    markRemoved(addedUpdates_, match);
    if (!stepping_) {
        collectRemoved();
    }
}

void Scheduler::schedule(Ref* target, const std::string& key, ScheduleCallback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    // Both lists are searched, so a timer added earlier in this step is found too. A match takes
    // only the new interval and callback; its repeats, delay and paused state stay as they were.
    for (auto* list : {&timers_, &addedTimers_}) {
        for (auto& timer : *list) {
            if (!timer->removed && timer->target == target && timer->key == key) {
                timer->interval = interval;
                timer->callback = std::move(callback);
                return;
            }
        }
    }
    auto timer = std::make_shared<Timer>(
        Timer{target, key, std::move(callback), interval, repeat, delay, paused, delay <= 0});
    (stepping_ ? addedTimers_ : timers_).push_back(timer);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    auto match = [&](const Timer& t) { return t.target == target && t.key == key; };
    markRemoved(timers_, match);
    markRemoved(addedTimers_, match);
    if (!stepping_) {
        collectRemoved();
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    for (const auto* list : {&timers_, &addedTimers_}) {
        for (const auto& t : *list) {
            if (!t->removed && t->target == target && t->key == key) {
                return true;
            }
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto matchTimer = [target](const Timer& t) { return t.target == target; };
    auto matchUpdate = [target](const Update& u) { return u.target == target; };
    markRemoved(timers_, matchTimer);
    markRemoved(addedTimers_, matchTimer);
    markRemoved(updates_, matchUpdate);
    markRemoved(addedUpdates_, matchUpdate);
    // Forgets the pause as well, or a later object at the same address would be reported as
    // paused.
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    if (!stepping_) {
        collectRemoved();
    }
}

void Scheduler::unscheduleAll() {
    auto all = [](const auto&) { return true; };
    markRemoved(timers_, all);
    markRemoved(addedTimers_, all);
    markRemoved(updates_, all);
    markRemoved(addedUpdates_, all);
    pausedTargets_.clear();
    if (!stepping_) {
        collectRemoved();
    }
}

void Scheduler::setPaused(const Ref* target, bool paused) {
    for (auto* list : {&updates_, &addedUpdates_}) {
        for (auto& u : *list) {
            if (u->target == target) {
                u->paused = paused;
            }
        }
    }
    for (auto* list : {&timers_, &addedTimers_}) {
        for (auto& t : *list) {
            if (t->target == target) {
                t->paused = paused;
            }
        }
    }
    // The target is remembered once even when it has no entries, because isTargetPaused reads this
    // list and not the flags.
    auto at = std::find(pausedTargets_.begin(), pausedTargets_.end(), target);
    if (paused && at == pausedTargets_.end()) {
        pausedTargets_.push_back(target);
    } else if (!paused && at != pausedTargets_.end()) {
        pausedTargets_.erase(at);
    }
}

void Scheduler::pauseTarget(Ref* target) { setPaused(target, true); }
void Scheduler::resumeTarget(Ref* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const Ref* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::update(float dt) {
    stepping_ = true;
    // The size can be read once because callbacks cannot change the length of the list during a
    // step.
    for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
        auto entry = updates_[i];
        if (entry->removed || entry->paused) {
            continue;
        }
        // A callback may drop the last outside reference to its own target; this one keeps the
        // target alive until the call returns. The removed flag is tested first because a removed
        // entry's target may be gone.
        RefPtr<Ref> keepAlive(entry->target);
        entry->callback(dt);
    }
    for (std::size_t i = 0, n = timers_.size(); i < n; ++i) {
        auto timer = timers_[i];
        if (timer->removed || timer->paused) {
            continue;
        }
        if (!timer->counting) {
            timer->counting = true; // the step that starts the count adds no time
            continue;
        }
        timer->elapsed += dt;
        // The end of the delay is itself a firing; the interval counts from there. With a delay of
        // 1, an interval of 0.5 and steps of 0.25, step 1 starts the count, step 5 fires with 1.0
        // and step 7 with 0.5.
        if (!timer->delayDone) {
            if (timer->elapsed + kFiringMargin < timer->delay) {
                continue;
            }
            timer->delayDone = true;
        } else if (timer->elapsed + kFiringMargin < timer->interval) {
            continue;
        }
        const auto firedWith = static_cast<float>(timer->elapsed);
        // Overshoot is dropped, not carried over: an interval of 0.5 at steps of 0.3 fires every
        // 0.6 s.
        timer->elapsed = 0;
        // The test comes before the decrement, so a repeat of 2 fires at 2, 1 and 0, three times.
        // An endless timer's counter is never touched.
        const bool last = timer->remainingRepeats != kRepeatForever && timer->remainingRepeats-- == 0;
        if (last) {
            // Marked before the call, so a callback that schedules the same key again gets a fresh
            // timer instead of altering this finished one.
            timer->removed = true;
        }
        RefPtr<Ref> keepAlive(timer->target);
        ScheduleCallback callback = timer->callback; // the timer may be replaced inside its own call
        callback(firedWith);
    }
    // Cleared before the deliveries, so what they schedule or remove takes effect in the lists at
    // once.
    stepping_ = false;
    collectRemoved();

    std::vector<MainThreadQueue*> queues;
    {
        std::lock_guard<std::mutex> lock(queuesMutex());
        // Works on a copy, since delivered work may create or destroy queues and so change the
        // shared list.
        queues = deliveryQueues();
    }
    for (MainThreadQueue* queue : queues) {
        std::unique_lock<std::mutex> lock(queuesMutex());
        const auto& live = deliveryQueues();
        if (std::find(live.begin(), live.end(), queue) == live.end()) {
            continue; // destroyed by an earlier delivery of this step
        }
        // The work may construct or destroy a queue, which locks this same mutex, so holding it
        // here would deadlock.
        lock.unlock();
        queue->runOne();
    }
}

void Scheduler::collectRemoved() {
    auto isRemoved = [](const auto& entry) { return entry->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isRemoved), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), isRemoved), timers_.end());
    // Waiting entries removed before the step ended are dropped here without having run. The rest
    // join in the order they were added, which keeps equal priorities in scheduling order.
    for (auto& entry : addedUpdates_) {
        if (alive(entry)) {
            auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                       [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
            updates_.insert(at, entry);
        }
    }
    addedUpdates_.clear();
    for (auto& timer : addedTimers_) {
        if (alive(timer)) {
            timers_.push_back(timer);
        }
    }
    addedTimers_.clear();
}

void Scheduler::addDeliveryQueue(MainThreadQueue* queue) {
    std::lock_guard<std::mutex> lock(queuesMutex());
    deliveryQueues().push_back(queue);
}

void Scheduler::removeDeliveryQueue(MainThreadQueue* queue) {
    std::lock_guard<std::mutex> lock(queuesMutex());
    auto& queues = deliveryQueues();
    queues.erase(std::remove(queues.begin(), queues.end(), queue), queues.end());
}

} // namespace eng
