/*
 * Queues messages under a lock and hands them to the handler from the scheduler's frame update.
 * The constructor schedules pump() with a plain pointer to the relay, so stop() has to unschedule
 * it before the relay is gone; the destructor sees to that.
 */
#include "net/PackageMessageRelay.h"

#include "base/Director.h"
#include "base/Scheduler.h"

PackageMessageRelay::PackageMessageRelay(Handler handler) : handler_(std::move(handler)) {
    eng::Director::instance().getScheduler().scheduleUpdate(
        this, 0, [this](float dt) { pump(dt); }, false);
    scheduled_ = true;
}

PackageMessageRelay::~PackageMessageRelay() {
    stop();
}

void PackageMessageRelay::post(const PackageMessage& message) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    messages_.push_back(message);
}

std::size_t PackageMessageRelay::pending() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return messages_.size();
}

void PackageMessageRelay::stop() {
    // The destructor calls stop() again, hence the flag.
    if (scheduled_) {
        eng::Director::instance().getScheduler().unscheduleUpdate(this);
        scheduled_ = false;
    }
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    messages_.clear();
    // Without a handler, a message posted after stop() stays in the queue undelivered.
    handler_ = nullptr;
}

void PackageMessageRelay::pump(float /*dt*/) {
    PackageMessage message{};
    Handler handler;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (messages_.empty() || !handler_) {
            return;
        }
        message = messages_.front();
        messages_.pop_front();
        // A copy: the handler may stop the relay (destroying its owner) while it runs.
        handler = handler_;
    }
    handler(message);
}
