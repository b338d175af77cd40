/*
 * Checks in which order the dispatcher offers a touch, who hears the rest of it, and what happens
 * when handlers change during a delivery. Recording handlers and a standard layer write what they
 * hear to the shared journal, and the tests compare that order exactly. The beginning of a touch
 * decides its claimers; moves, ends and cancels then follow those claims.
 */
#include "InputTestSupport.h"

#include "base/RefPtr.h"
#include "base/View.h"

using namespace eng;
using input_test::journal;
using input_test::RecordingHandler;
using input_test::StandardLayer;

namespace {

using Lines = std::vector<std::string>;

class TouchDispatcherTest : public input_test::InputTest {
protected:
    // `claims` is the handler's own answer to a beginning touch and can be changed later, while
    // `swallows` belongs to the registration. The handler is put in `held`, which keeps it alive
    // for as long as the test uses the plain pointer.
    RecordingHandler* targeted(const std::string& name, int priority, bool claims, bool swallows) {
        RefPtr<RecordingHandler> handler = RecordingHandler::make(name, claims);
        held.push_back(handler);
        touches().addTargetedDelegate(handler.get(), priority, swallows);
        return handler.get();
    }
    void addStandardLayer() {
        auto* layer = StandardLayer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
    }
    std::vector<RefPtr<RecordingHandler>> held;
};

TEST_F(TouchDispatcherTest, TargetedHandlersGoByPriorityThenRegistrationAndStandardOnesLast) {
    // Added first, yet heard last: standard handlers come after all targeted ones. Lower numbers
    // go first, and equal ones keep their order of registration, so b and e (-10) precede a and c
    // (0), then d (5).
    addStandardLayer();
    const struct {
        const char* name;
        int priority;
    } handlers[] = {{"a", 0}, {"b", -10}, {"c", 0}, {"d", 5}, {"e", -10}};
    for (const auto& h : handlers) {
        targeted(h.name, h.priority, false, false);
    }
    down(Vec2(10, 10));
    EXPECT_EQ(journal(), (Lines{"b:began", "e:began", "a:began", "c:began", "d:began", "standard:began1"}));
}

TEST_F(TouchDispatcherTest, AChangedPriorityReordersTheHandler) {
    targeted("a", 0, false, false);
    auto* b = targeted("b", 0, false, false);
    touches().setPriority(-1, b);
    down(Vec2(10, 10));
    EXPECT_EQ(journal(), (Lines{"b:began", "a:began"}));
}

TEST_F(TouchDispatcherTest, OnlyASwallowingClaimHidesTheTouchFromLaterHandlers) {
    // Swallowing without a claim has no effect, so the first row reaches everyone. A claim brings
    // the end of the touch, which is why `second`, which never claims, hears only the beginning.
    const struct {
        bool claims, swallows;
        Lines expected;
    } cases[] = {
        {false, true, {"first:began", "second:began", "standard:began1", "standard:ended"}},
        {true, false, {"first:began", "second:began", "standard:began1", "first:ended", "standard:ended"}},
        {true, true, {"first:began", "first:ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "claims " << c.claims << " swallows " << c.swallows);
        // Registrations go before the handlers are let go, so the dispatcher is left with none
        // that `held` no longer keeps. The journal is emptied last, to drop anything the clean-up
        // wrote.
        touches().removeAllDelegates();
        scene->removeAllChildren();
        held.clear();
        journal().clear();
        addStandardLayer();
        targeted("first", 0, c.claims, c.swallows);
        targeted("second", 1, false, false);
        tap(Vec2(10, 10));
        EXPECT_EQ(journal(), c.expected);
    }
}

TEST_F(TouchDispatcherTest, MovedEndedAndCancelledGoToTheClaimersOfEachTouch) {
    auto* a = targeted("a", 0, true, true);
    targeted("b", 1, true, true);
    down(Vec2(10, 10), 1); // a claims and swallows finger 1
    // Affects new touches only: finger 1 stays with a, while finger 2 is turned down by a and goes
    // on to b.
    a->claims = false;
    down(Vec2(20, 20), 2); // b takes finger 2
    journal().clear();
    // Both fingers move in one delivery, and each movement must reach its own claimer alone.
    touches().touchesMoved({1, 2}, {Vec2(11, 11), Vec2(21, 21)});
    up(Vec2(11, 11), 1);
    cancel(Vec2(21, 21), 2);
    EXPECT_EQ(journal(), (Lines{"a:moved", "b:moved", "a:ended", "b:cancelled"}));
}

TEST_F(TouchDispatcherTest, RegistrationsDuringADeliveryWaitForTheNextTouch) {
    auto* first = targeted("first", 0, false, false);
    auto* doomed = targeted("doomed", 1, true, false);
    RefPtr<RecordingHandler> late = RecordingHandler::make("late", false);
    // Runs in the middle of a delivery. The new handler must wait for the next touch, but the
    // removed one must not be called even in this one, although its turn had not come yet. The
    // callback clears itself so that the second finger changes nothing more.
    first->onBegan = [&] {
        touches().addTargetedDelegate(late.get(), 5, false);
        touches().setPriority(-5, late.get()); // still pending: takes the priority with it
        touches().removeDelegate(doomed);
        first->onBegan = nullptr;
    };
    down(Vec2(10, 10), 1);
    EXPECT_EQ(journal(), (Lines{"first:began"}));
    // The registry already answers with the pending changes, before the next touch puts them to
    // use.
    EXPECT_TRUE(touches().isRegistered(late.get()));
    EXPECT_FALSE(touches().isRegistered(doomed));
    journal().clear();
    down(Vec2(10, 10), 2);
    // Late goes first, at -5. Had the change of priority missed the pending entry, its 5 would
    // have put it after first.
    EXPECT_EQ(journal(), (Lines{"late:began", "first:began"}));
}

TEST_F(TouchDispatcherTest, RemovingEveryHandlerDuringADeliveryStopsIt) {
    auto* first = targeted("first", 0, false, false);
    targeted("second", 1, false, false);
    addStandardLayer();
    // The handlers themselves live on in `held`; just their registrations vanish, so the silence
    // comes from the dispatcher.
    first->onBegan = [&] { touches().removeAllDelegates(); };
    down(Vec2(10, 10));
    EXPECT_EQ(journal(), (Lines{"first:began"}));
    journal().clear();
    down(Vec2(10, 10), 2);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TouchDispatcherTest, AFingerDownAgainUnderALiveIdIsCancelledFirst) {
    targeted("a", 0, true, true);
    down(Vec2(10, 10));
    // The lift below gets lost, so the dispatcher still counts the finger as down. The next press
    // under the same id must first cancel the old touch, or its claimer would see two beginnings
    // without an end between them.
    touches().setDispatchEnabled(false);
    up(Vec2(10, 10)); // lost while dispatch is off
    touches().setDispatchEnabled(true);
    down(Vec2(30, 30));
    up(Vec2(30, 30));
    EXPECT_EQ(journal(), (Lines{"a:began", "a:cancelled", "a:began", "a:ended"}));
}

TEST_F(TouchDispatcherTest, FramePixelsBecomeDesignUnitsWithYUp) {
    director().getView().setFrameSize(1920, 1280);
    Vec2 seen;
    // Reads the position inside the callback and turns the touch down, so no claim is left behind.
    class Probe : public TargetedTouchDelegate {
    public:
        explicit Probe(Vec2& out) : out_(out) {}
        bool touchBegan(Touch* touch, Event*) override {
            out_ = touch->getLocation();
            return false;
        }

    private:
        Vec2& out_;
    } probe(seen);
    touches().addTargetedDelegate(&probe, -1, false);
    // At two pixels to a unit, x is 100 / 2 = 50, and y is counted from the bottom: (1280 - 200) /
    // 2 = 540.
    director().getView().handleTouchesBegin({7}, {Vec2(100, 200)});
    EXPECT_EQ(seen, Vec2(50, 540));
    // The probe lives on the stack, so it has to be unregistered before the test returns.
    touches().removeDelegate(&probe);
}

} // namespace
