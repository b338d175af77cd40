/*
 * Tests actions that run their parts one after another. Probes and marks write to the fixture's
 * shared journal, and the tests compare its order, or only its last entries, after small frames,
 * one large step, or a part that stops or removes the very node it runs on. The main rule is that
 * a step completes the parts it passes, in order, and still runs the instants behind them.
 * Building, failing and reversing a sequence are covered as well.
 */
#include "ActionTestSupport.h"

#include "actions/ActionMove.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "base/Log.h"

namespace action_tests {
namespace {

using eng::Delay;
using eng::Sequence;

class SequenceTest : public ActionTest {};

// Each part gets its share of the sequence's time in proportion to its duration; a part ends with
// t = 1 and stop() before the next starts, and instants run at the point they sit.
TEST_F(SequenceTest, SplitsItsTimeInProportionToItsParts) {
    node->runAction(Sequence::create(Probe::create("A", 1, &journal), mark(journal, "c"),
                                     Probe::create("B", 3, &journal)));
    struct Row {
        int frames; // frames of 1/64 s since the previous row
        Journal tail;
    };
    // The parts last 1 s and 3 s. Frame 64 falls right on the boundary, so A gets 1 and B starts
    // at 0 in the same step. The 95 frames after B's middle bring it to 191/192, or 0.994792.
    const Row rows[] = {
        {1, {"A start", "A 0"}}, // the first step applies t = 0 and takes no time
        {32, {"A 0.5"}},         {32, {"A 0.984375", "A 1", "A stop", "c", "B start", "B 0"}},
        {96, {"B 0.5"}},         {95, {"B 0.994792"}},
        {1, {"B 1", "B stop"}},
    };
    for (const Row& row : rows) {
        frames(row.frames);
        EXPECT_EQ(tail(row.tail.size()), row.tail) << "after " << row.frames << " more frames";
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, LeadingAndTrailingInstantsRunOnTheFirstAndLastSteps) {
    node->runAction(Sequence::create(
        {mark(journal, "first"), Probe::create("A", 0.5f, &journal), mark(journal, "last")}));
    frames(1);
    EXPECT_EQ(journal, (Journal{"first", "A start", "A 0"}));
    frames(32);
    EXPECT_EQ(tail(3), (Journal{"A 1", "A stop", "last"}));
}

TEST_F(SequenceTest, ALargeStepFinishesEveryPartItPassesAndRunsAllTrailingInstants) {
    node->runAction(Sequence::create(Probe::create("A", 1, &journal), mark(journal, "c1"),
                                     Probe::create("B", 1, &journal), mark(journal, "c2"),
                                     mark(journal, "c3")));
    frames(1);
    // Ten seconds pass both parts. B starts and ends within the step, so it logs 1 without a 0
    // first.
    stepBy(10);
    EXPECT_EQ(journal,
              (Journal{"A start", "A 0", "A 1", "A stop", "c1", "B start", "B 1", "B stop", "c2", "c3"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, InstantsAfterOneThatStopsTheTargetsActionsStillRun) {
    // This lasts 5 s, so it would still be logging after the 2 s step had it not been stopped.
    node->runAction(Probe::create("other", 5, &journal));
    node->runAction(Sequence::create(Delay::create(1),
                                     eng::CallbackAction::create([](eng::Node* n) { n->stopAllActions(); }),
                                     mark(journal, "after stop"), mark(journal, "last")));
    frames(1);
    stepBy(2);
    EXPECT_EQ(tail(2), (Journal{"after stop", "last"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const std::size_t entries = journal.size();
    frames(5);
    EXPECT_EQ(journal.size(), entries) << "the stopped actions stay stopped";
}

// A node that says when it is destroyed; its handlers remove it and look at it afterwards.
class Leaver : public eng::Node {
public:
    ENG_CREATE_FUNC(Leaver)
    ~Leaver() override {
        // The flag lives in the test, since the node is gone by the time it is read; a node given
        // no flag reports nothing.
        if (destroyed) {
            *destroyed = true;
        }
    }
    void leave() { removeFromParent(true); }
    // Runs after leave(), so it relies on the step keeping the removed node alive. It needs
    // journal to be set beforehand.
    void look(eng::Node* target) { journal->push_back(target->getParent() ? "has parent" : "detached"); }

    bool* destroyed = nullptr;
    Journal* journal = nullptr;
};

TEST_F(SequenceTest, InstantsAfterOneThatRemovesTheTargetStillRunAndTheTargetDiesAfterTheStep) {
    bool destroyed = false;
    Leaver* leaver = Leaver::create();
    leaver->destroyed = &destroyed;
    leaver->journal = &journal;
    scene->addChild(leaver);
    leaver->runAction(
        Sequence::create(Probe::create("A", 1, &journal), eng::CallbackAction::create(leaver, &Leaver::leave),
                         eng::CallbackAction::create(leaver, &Leaver::look), mark(journal, "last")));
    frames(1);
    stepBy(3);
    EXPECT_EQ(tail(3), (Journal{"A stop", "detached", "last"}));
    EXPECT_TRUE(destroyed) << "nothing holds the node once the step is over";
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(SequenceTest, VectorAndArgumentFormsBuildTheSameSequence) {
    Sequence* listed = Sequence::create(eng::MoveBy::create(1, {64, 0}), Delay::create(1));
    Sequence* fromVector = Sequence::create(
        std::vector<eng::FiniteTimeAction*>{eng::MoveBy::create(1, {64, 0}), Delay::create(1)});
    ASSERT_TRUE(listed && fromVector);
    EXPECT_EQ(listed->getDuration(), 2.0f);
    EXPECT_EQ(fromVector->getDuration(), 2.0f);
}

TEST_F(SequenceTest, ANullPartFailsWithALogLine) {
    // The whole sequence is refused rather than built without the null part.
    EXPECT_EQ(Sequence::create({eng::MoveBy::create(1, {1, 0}), nullptr}), nullptr);
    EXPECT_TRUE(eng::Log::contains("Sequence: a part is null"));
}

TEST_F(SequenceTest, AnEmptySequenceEndsOnItsFirstStep) {
    Sequence* empty = Sequence::create(std::vector<eng::FiniteTimeAction*>{});
    // An empty list is valid, unlike a null part: it gives an action with nothing to do.
    ASSERT_NE(empty, nullptr);
    node->runAction(empty);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ReverseRunsTheReversedPartsInReverseOrder) {
    Sequence* forward = Sequence::create(Probe::create("A", 1, &journal), mark(journal, "c"),
                                         Probe::create("B", 2, &journal));
    node->runAction(forward->reverse());
    frames(1);
    stepBy(5);
    // The quote mark after a name shows a reversed probe. B' now comes first, so it gets the
    // progress 0 of the first frame, while A' passes entirely within the 5 s step and logs only 1.
    // The mark writes the same entry when reversed.
    EXPECT_EQ(journal, (Journal{"B' start", "B' 0", "B' 1", "B' stop", "c", "A' start", "A' 1", "A' stop"}));
}

} // namespace
} // namespace action_tests
