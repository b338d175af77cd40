#pragma once

#include "base/Ref.h"
#include "net/PackageMessage.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Carries a package updater's messages from its worker thread to the main thread. It is scheduled
// for a per-frame update (priority 0) on the director's scheduler and hands over at most one
// message, the oldest, per frame; the handler runs outside the lock, so it may post again or stop
// the relay.
class PackageMessageRelay : public eng::Ref {
public:
    using Handler = std::function<void(const PackageMessage&)>;

    // Scheduled at once; the caller owns the one reference.
    explicit PackageMessageRelay(Handler handler);
    ~PackageMessageRelay() override;

    // Any thread.
    void post(const PackageMessage& message);
    std::size_t pending() const;

    // Main thread: unschedules the relay and drops the handler and every waiting message.
    void stop();

private:
    void pump(float dt);

    mutable std::recursive_mutex mutex_;
    std::deque<PackageMessage> messages_;
    Handler handler_;
    bool scheduled_ = false;
};
