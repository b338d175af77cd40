/*
 * Passes messages from a worker thread to a handler on the main thread, one for each frame, and
 * checks the order and the end of delivery. Messages are posted to a relay that the test holds by
 * a counted reference; running frames then hands them to the handler. A success message makes the
 * handler drop that reference while the relay is still delivering.
 */
#include "EngineTest.h"

#include "base/RefPtr.h"
#include "net/PackageMessageRelay.h"

#include <thread>
#include <vector>

namespace {

class MessageRelayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* relay = new PackageMessageRelay([this](const PackageMessage& message) { Handle(message); });
        relay_ = relay;
        // The assignment above took its own reference, so releasing the one from new leaves relay_
        // as the test's only hold.
        relay->release();
    }

    // A success destroys the owner, and with it the last reference to the relay.
    void Handle(const PackageMessage& message) {
        handled.push_back(message.value);
        threads.push_back(std::this_thread::get_id());
        if (message.kind == PackageMessage::kSucceeded) {
            relay_->stop();
            relay_.reset();
        }
    }

    eng::RefPtr<PackageMessageRelay> relay_;
    std::vector<int> handled;
    std::vector<std::thread::id> threads;
};

} // namespace

TEST_F(MessageRelayTest, HandsOverOneMessagePerFrameInOrderOnTheMainThread) {
    std::thread worker([this] {
        for (int percent = 10; percent <= 30; percent += 10) {
            relay_->post({PackageMessage::kProgress, percent});
        }
    });
    // Joining first puts all three messages in the queue before any frame runs, so the count after
    // each frame is exact.
    worker.join();

    for (std::size_t frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_EQ(handled.size(), frame);
    }
    // A fourth frame shows that nothing is delivered twice.
    frames(1);

    EXPECT_EQ(handled, (std::vector<int>{10, 20, 30}));
    for (const auto& id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(MessageRelayTest, OwnerDestroyedByItsHandlerEndsTheDeliveries) {
    relay_->post({PackageMessage::kSucceeded, 1});
    // Already queued when the success is handled, and still it must not arrive.
    relay_->post({PackageMessage::kProgress, 2});

    frames(3);

    EXPECT_EQ(handled, std::vector<int>{1});
    EXPECT_FALSE(relay_);
}
