/*
 * Registers observers with the shared NotificationCenter, posts events by name and compares who
 * was called, in which order and with what object. Every handler writes a line to one list, which
 * the fixture empties before each test. Handlers may also run code of their own in the middle of a
 * post, and this is how the tests change registrations, or release an observer, while the center
 * is still delivering.
 */
#include "EngineTest.h"

#include "base/Ref.h"
#include "platform/NotificationCenter.h"

#include <string>
#include <vector>

namespace {

using eng::NotificationCenter;
using eng::Ref;

std::vector<std::string> calls;

class Observer : public Ref {
public:
    // The optional flag lives outside the object, so a test can still read it after the observer
    // has been destroyed.
    explicit Observer(std::string name, bool* destroyed = nullptr)
        : name_(std::move(name)), destroyed_(destroyed) {}
    ~Observer() override {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }
    void onEvent(Ref* object) {
        calls.push_back(name_ + (object == nullptr ? ":null" : ":object"));
        // The line is written before the extra action runs, so a handler that removes or releases
        // itself is still listed. The check is needed because calling an empty std::function
        // throws.
        if (onCall) {
            onCall();
        }
    }
    std::function<void()> onCall;

private:
    std::string name_;
    bool* destroyed_;
};

class NotificationCenterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    // The observers are members of the fixture and die with it, while the center lives on. Their
    // registrations have to go first, or a later post would call destroyed objects.
    void TearDown() override {
        for (Observer* observer : {&a, &b, &c}) {
            center().removeAllObservers(observer);
        }
        EngineTest::TearDown();
    }
    NotificationCenter& center() { return NotificationCenter::getInstance(); }

    Observer a{"a"}, b{"b"}, c{"c"};
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    center().addObserver(&a, &Observer::onEvent, "event");
    // The function is registered with b as its target, so removing the observers of b in TearDown
    // removes it as well.
    center().addObserver(&b, "event", [](Ref* object) { calls.push_back(object ? "fn:object" : "fn:null"); });
    center().addObserver(&c, &Observer::onEvent, "other");
    // A second registration of the same target and name is ignored.
    center().addObserver(&a, &Observer::onEvent, "event");

    Observer payload{"payload"};
    center().postNotification("event", &payload);
    center().postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:object", "fn:object", "a:null", "fn:null"}));
}

TEST_F(NotificationCenterTest, RemovedObserversHearNothing) {
    center().addObserver(&a, &Observer::onEvent, "one");
    center().addObserver(&a, &Observer::onEvent, "two");
    center().addObserver(&b, &Observer::onEvent, "one");

    center().removeObserver(&b, "one");
    center().postNotification("one");
    EXPECT_EQ(calls, std::vector<std::string>{"a:null"});

    // The result is the number of registrations removed, here the names "one" and "two"; a second
    // call finds none and answers 0.
    EXPECT_EQ(center().removeAllObservers(&a), 2);
    EXPECT_EQ(center().removeAllObservers(&a), 0);
    center().postNotification("one");
    center().postNotification("two");
    EXPECT_EQ(calls, std::vector<std::string>{"a:null"});
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    center().addObserver(&a, &Observer::onEvent, "event");
    center().addObserver(&b, &Observer::onEvent, "event");
    // While the post is running, a removes itself and b, and adds c. Since b comes after a, it
    // must be skipped although it was registered when the post began, and c has to wait for the
    // next post.
    a.onCall = [&] {
        center().removeAllObservers(&a);
        center().removeObserver(&b, "event");
        center().addObserver(&c, &Observer::onEvent, "event");
    };
    center().postNotification("event");
    EXPECT_EQ(calls, std::vector<std::string>{"a:null"});

    center().postNotification("event");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:null", "c:null"}));
}

TEST_F(NotificationCenterTest, ObserverReleasedInItsHandlerLivesUntilTheHandlerReturns) {
    bool destroyed = false;
    auto* doomed = new Observer("doomed", &destroyed);
    center().addObserver(doomed, &Observer::onEvent, "event");
    bool aliveAfterRelease = false;
    doomed->onCall = [&] {
        center().removeAllObservers(doomed);
        doomed->release();
        // Taken inside the handler, right after the only reference the test owns was given up. The
        // action being run is stored in the observer itself, so destroying it here would pull the
        // running code's captures away; the center has to hold it until the handler returns.
        aliveAfterRelease = !destroyed;
    };
    center().postNotification("event");
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_TRUE(destroyed);
}

} // namespace
