/*
 * Stays registered with the scheduler for its whole lifetime and hands over posted functions one
 * at a time, oldest first, under its own mutex.
 */
#include "base/MainThreadQueue.h"

#include "base/Scheduler.h"

namespace eng {

MainThreadQueue::MainThreadQueue() { Scheduler::addDeliveryQueue(this); }

MainThreadQueue::~MainThreadQueue() { Scheduler::removeDeliveryQueue(this); }

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(work));
}

bool MainThreadQueue::runOne() {
    std::function<void()> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) {
            return false;
        }
        work = std::move(items_.front());
        items_.pop_front();
    }
    // Runs with the mutex released, so the work may post to this same queue or clear it without
    // deadlock.
    work();
    return true;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.clear();
}

} // namespace eng
