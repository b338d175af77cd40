#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Ref;
class MainThreadQueue;

using ScheduleCallback = std::function<void(float)>;

// Per-frame updates and interval timers of targets, and the hand-over of finished
// asynchronous work. Additions and removals made during a step take effect after it:
// nothing is skipped or run twice, and an entry added during a step first runs in the next.
//
// Interval timers: the first step after scheduling only starts the count at 0 and adds no
// time; from the next step on a timer fires once the time accumulated since it last fired
// (or since the delay ended) reaches the interval, is passed that accumulated time as dt,
// and starts again from 0. So a 0.5 s timer at 1/60 s fires on the 31st step. Time accumulates in
// double precision and is compared with a margin of 1e-6 s, so sixty steps of a float 1/60
// make one second. A timer fires `repeat + 1` times, or forever with kRepeatForever.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Lower priorities run first; equal priorities in order of scheduling.
    void scheduleUpdate(Ref* target, int priority, ScheduleCallback callback, bool paused);
    void unscheduleUpdate(Ref* target);

    // Replaces a timer of the same target and key (keeping its elapsed time, as a re-schedule
    // of a running timer only changes its interval).
    void schedule(Ref* target, const std::string& key, ScheduleCallback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // One step: per-frame updates, then timers, then one item of each delivery queue.
    void update(float dt);

    static void addDeliveryQueue(MainThreadQueue* queue);
    static void removeDeliveryQueue(MainThreadQueue* queue);

private:
    struct Update;
    struct Timer;

    void collectRemoved();
    void setPaused(const Ref* target, bool paused);

    std::vector<std::shared_ptr<Update>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> addedUpdates_;
    std::vector<std::shared_ptr<Timer>> addedTimers_;
    std::vector<const Ref*> pausedTargets_;
    bool stepping_ = false;
};

} // namespace eng
