#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace eng {

// Finished asynchronous work waiting for the main thread. Workers post; the scheduler
// runs one item per frame from each registered queue, in the order they were posted.
class MainThreadQueue {
public:
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void post(std::function<void()> work);
    // Runs the oldest item, if any; false when the queue was empty.
    bool runOne();
    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> items_;
};

} // namespace eng
