/*
 * Tests actions that change a node gradually. A table gives each action with edits that turn the
 * shared start state into the state expected on the first step, half-way and at the end; one loop
 * runs the rows and compares whole node states, so a property the edits leave alone must not have
 * changed. Separate tests cover moves running together, outside changes to position, blinking and
 * a scale that cannot be reversed.
 */
#include "ActionTestSupport.h"
#include "NodeState.h"

#include "actions/ActionBezier.h"
#include "actions/ActionFade.h"
#include "actions/ActionJump.h"
#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/ActionTint.h"
#include "actions/Blink.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"

#include <functional>

namespace action_tests {
namespace {

using namespace eng;

using Change = std::function<void(NodeState&)>;

// One action and its expected states. The functions edit a fresh copy of the start state, not the
// previous result, so half and end each describe the total change.
struct IntervalRow {
    // Leaving out start_ stores an empty function, which the loop tests for before calling; that
    // suits actions whose first step changes nothing.
    IntervalRow(const char* name_, std::function<FiniteTimeAction*()> make_, Change half_, Change end_,
                Change start_ = nullptr)
        : name(name_), make(std::move(make_)), half(std::move(half_)), end(std::move(end_)),
          start(std::move(start_)) {}

    const char* name;
    std::function<FiniteTimeAction*()> make; // lasting 1 s
    Change half;                             // the change half-way
    Change end;                              // the change at the end
    Change start;                            // the change on the first step, if any
};

const IntervalRow kIntervalRows[] = {
    {"MoveBy",
     [] {
         return MoveBy::create(1, {100, -40});
     },
     [](NodeState& s) {
         s.position = {60, 0};
     },
     [](NodeState& s) {
         s.position = {110, -20};
     }},
    {"MoveTo",
     [] {
         return MoveTo::create(1, {110, 60});
     },
     [](NodeState& s) {
         s.position = {60, 40};
     },
     [](NodeState& s) {
         s.position = {110, 60};
     }},
    {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](NodeState& s) { s.scaleX = s.scaleY = 2.5f; },
     [](NodeState& s) { s.scaleX = s.scaleY = 3; }},
    {"ScaleTo x y", [] { return ScaleTo::create(1, 4, 1); },
     [](NodeState& s) {
         s.scaleX = 3;
         s.scaleY = 1.5f;
     },
     [](NodeState& s) {
         s.scaleX = 4;
         s.scaleY = 1;
     }},
    {"ScaleBy", [] { return ScaleBy::create(1, 3); }, [](NodeState& s) { s.scaleX = s.scaleY = 4; },
     [](NodeState& s) { s.scaleX = s.scaleY = 6; }},
    {"RotateTo", [] { return RotateTo::create(1, 90); }, [](NodeState& s) { s.rotation = 60; },
     [](NodeState& s) { s.rotation = 90; }},
    {"RotateTo the short way back", [] { return RotateTo::create(1, -60); },
     [](NodeState& s) { s.rotation = -15; }, [](NodeState& s) { s.rotation = -60; }},
    // 30 to 350 is 40 degrees anticlockwise: the angle passes 10 on the way.
    {"RotateTo across zero", [] { return RotateTo::create(1, 350); }, [](NodeState& s) { s.rotation = 10; },
     [](NodeState& s) { s.rotation = 350; }},
    {"RotateBy", [] { return RotateBy::create(1, -90); }, [](NodeState& s) { s.rotation = -15; },
     [](NodeState& s) { s.rotation = -60; }},
    {"FadeTo", [] { return FadeTo::create(1, 100); }, [](NodeState& s) { s.opacity = 150; },
     [](NodeState& s) { s.opacity = 100; }},
    {"FadeIn runs its whole ramp", [] { return FadeIn::create(1); }, [](NodeState& s) { s.opacity = 128; },
     [](NodeState& s) { s.opacity = 255; }, [](NodeState& s) { s.opacity = 0; }},
    {"FadeOut runs its whole ramp", [] { return FadeOut::create(1); }, [](NodeState& s) { s.opacity = 128; },
     [](NodeState& s) { s.opacity = 0; }, [](NodeState& s) { s.opacity = 255; }},
    {"TintTo", [] { return TintTo::create(1, 200, 0, 100); },
     [](NodeState& s) {
         s.color = {150, 50, 100};
     },
     [](NodeState& s) {
         s.color = {200, 0, 100};
     }},
    {"TintBy stays within 0-255", [] { return TintBy::create(1, 200, -50, 0); },
     [](NodeState& s) {
         // Only the result is limited, not the amount: red is 100 + 100 = 200 here, and 300 cut to
         // 255 at the end. Limiting the amount to 155 first would give about 178 here.
         s.color = {200, 75, 100};
     },
     [](NodeState& s) {
         s.color = {255, 50, 100};
     }},
    {"JumpBy",
     [] {
         return JumpBy::create(1, {100, 0}, 50, 1);
     },
     [](NodeState& s) {
         // The hop adds its full height of 50 at its middle, to a line that stays at y = 20.
         s.position = {60, 70};
     },
     [](NodeState& s) {
         s.position = {110, 20};
     }},
    {"JumpBy twice is on the line between hops",
     [] {
         return JumpBy::create(1, {100, 0}, 50, 2);
     },
     [](NodeState& s) {
         s.position = {60, 20};
     },
     [](NodeState& s) {
         s.position = {110, 20};
     }},
    {"JumpTo",
     [] {
         return JumpTo::create(1, {110, 60}, 50, 1);
     },
     [](NodeState& s) {
         // The straight line is at y = 40 half-way, and the hop adds 50.
         s.position = {60, 90};
     },
     [](NodeState& s) {
         s.position = {110, 60};
     }},
    {"BezierBy",
     [] {
         return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
     },
     [](NodeState& s) {
         // At t = 0.5 the curve weighs its start, two controls and end by 1/8, 3/8, 3/8 and 1/8: x
         // is 10 + 37.5 + 12.5 = 60 and y is 20 + 37.5 + 37.5 = 95.
         s.position = {60, 95};
     },
     [](NodeState& s) {
         s.position = {110, 20};
     }},
    {"BezierTo",
     [] {
         // These are the BezierBy points with the start (10, 20) added, so the expected states are
         // the same.
         return BezierTo::create(1, {{10, 120}, {110, 120}, {110, 20}});
     },
     [](NodeState& s) {
         s.position = {60, 95};
     },
     [](NodeState& s) {
         s.position = {110, 20};
     }},
    {"Delay", [] { return Delay::create(1); }, [](NodeState&) {}, [](NodeState&) {}},
};

class IntervalActionsTest : public ActionTest {};

TEST_F(IntervalActionsTest, ChangeTheNodeOverTheirDuration) {
    for (const IntervalRow& row : kIntervalRows) {
        // The rows share one node, so its properties are put back before the next action starts
        // from them.
        startState().applyTo(*node);
        node->runAction(row.make());
        frames(1);
        NodeState first = startState();
        if (row.start) {
            row.start(first);
        }
        EXPECT_EQ(NodeState::of(*node), first) << row.name << " at the start";
        // The first frame used no time, so 32 frames of 1/64 s reach exactly half of the 1 s that
        // a row's action must last.
        frames(32);
        NodeState half = startState();
        row.half(half);
        EXPECT_EQ(NodeState::of(*node), half) << row.name << " half-way";
        frames(32);
        NodeState end = startState();
        row.end(end);
        EXPECT_EQ(NodeState::of(*node), end) << row.name << " at the end";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << row.name;
    }
}

TEST_F(IntervalActionsTest, MovesAtTheSameTimeAddUp) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(JumpBy::create(1, {0, 50}, 30, 3));
    node->runAction(MoveTo::create(1, {10, 120}));
    frames(1 + 64);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    // The MoveTo fixes its distance, 100 in y, when it starts. So y is 20 + 50 + 100 = 170, and
    // the hops add nothing once they land.
    EXPECT_FLOAT_EQ(node->getPositionY(), 170);
}

TEST_F(IntervalActionsTest, AMoveKeepsWhereTheGameMovedTheNode) {
    node->runAction(MoveBy::create(1, {100, 0}));
    frames(1 + 32);
    // The move must add its remaining steps to the node's current position; setting positions
    // worked out from the start would put y back to 20.
    node->setPosition(node->getPositionX(), 500);
    frames(32);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), 500);
}

TEST_F(IntervalActionsTest, BlinkTogglesAndRestoresTheVisibilityItStartedWith) {
    for (bool initiallyVisible : {true, false}) {
        node->setVisible(initiallyVisible);
        node->runAction(Blink::create(1, 2)); // two blinks of 0.5 s: hidden, then shown
        // A blink is 32 frames, hidden for the first 16. The rows stop at frames 0, 8, 24, 40, 56
        // and 63, and the pattern is the same whichever way the node started; the one frame after
        // them restores it.
        const struct {
            int frames;
            bool visible;
        } rows[] = {{1, false}, {8, false}, {16, true}, {16, false}, {16, true}, {7, true}};
        for (const auto& row : rows) {
            frames(row.frames);
            EXPECT_EQ(node->isVisible(), row.visible) << "started " << initiallyVisible;
        }
        frames(1);
        EXPECT_EQ(node->isVisible(), initiallyVisible);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionsTest, BlinkRestoresVisibilityBeforeTheNextPartOfASequence) {
    node->setVisible(false);
    // Starts as true so that a call-back that never runs fails the test too.
    bool seen = true;
    // Three blinks end shown; the hidden node must be hidden again when the next part runs.
    node->runAction(Sequence::create(Blink::create(1, 3),
                                     CallbackAction::create([&seen](Node* n) { seen = n->isVisible(); })));
    frames(1);
    stepBy(2);
    EXPECT_FALSE(seen);
}

TEST_F(IntervalActionsTest, ScaleByZeroHasNoReverse) {
    // A reverse would have to scale by 1 / 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

} // namespace
} // namespace action_tests
