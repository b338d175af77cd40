/*
 * Tests how actions built from other actions share and repeat time: parts side by side, counted
 * repeats and endless repeats. Probes and marks write starts, progress values, stops and instants
 * into the fixture's shared journal, and the tests compare that record, or counts taken from it,
 * after advancing the clock. A new action's first frame applies progress 0 and uses no time, so
 * frames(1 + n) covers n frames of 1/64 s.
 */
#include "ActionTestSupport.h"

#include "actions/ActionMove.h"
#include "actions/Delay.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"

#include <algorithm>

namespace action_tests {
namespace {

using eng::Delay;
using eng::Repeat;
using eng::RepeatForever;
using eng::Sequence;
using eng::Spawn;

class CompositionTest : public ActionTest {
protected:
    long count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }
};

TEST_F(CompositionTest, SpawnRunsItsPartsTogetherAndTheLongestSetsTheDuration) {
    Spawn* spawn =
        Spawn::create(Probe::create("A", 1, &journal), Probe::create("B", 2, &journal), mark(journal, "c"));
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getDuration(), 2.0f);
    node->runAction(spawn);
    struct Row {
        int frames;
        Journal tail;
    };
    // A lasts 1 s and B 2 s, so 32 frames put them at 0.5 and 0.25, and A stops after 64 while B
    // goes on to 128.
    const Row rows[] = {
        {1, {"A start", "B start", "A 0", "B 0", "c"}},
        {32, {"A 0.5", "B 0.25"}},
        {32, {"A 1", "A stop", "B 0.5"}},
        {64, {"B 1", "B stop"}},
    };
    for (const Row& row : rows) {
        frames(row.frames);
        EXPECT_EQ(tail(row.tail.size()), row.tail);
    }
    EXPECT_EQ(count("c"), 1) << "an instant part runs once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, RepeatRunsItsLoopsBackToBack) {
    Repeat* repeat = Repeat::create(Sequence::create(Delay::create(0.5f), mark(journal, "loop")), 3);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat);
    // Each loop takes 32 frames after the free first one: 31 frames give 31/64 s and no mark, and
    // one more reaches 0.5 s and logs the first.
    const struct {
        int frames;
        long loops;
    } rows[] = {{1, 0}, {31, 0}, {1, 1}, {32, 2}, {31, 2}, {1, 3}};
    for (const auto& row : rows) {
        frames(row.frames);
        EXPECT_EQ(count("loop"), row.loops);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, RepeatCompletesEveryLoopALargeStepCovers) {
    node->runAction(
        Repeat::create(Sequence::create(Probe::create("P", 0.5f, &journal), mark(journal, "m")), 3));
    frames(1);
    // Loops two and three begin and end inside this step, so their probes log no progress 0, only
    // 1.
    stepBy(10);
    const Journal expected = {"P start", "P 0", "P 1",     "P stop", "m",      "P start", "P 1",
                              "P stop",  "m",   "P start", "P 1",    "P stop", "m"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, RepeatOfAnInstantRunsItEveryTimeOnTheFirstStep) {
    node->runAction(Repeat::create(mark(journal, "m"), 4));
    frames(1);
    EXPECT_EQ(count("m"), 4);
}

TEST_F(CompositionTest, RepeatForeverCarriesTheTimePastEachLoopIntoTheNext) {
    node->runAction(RepeatForever::create(Sequence::create(Delay::create(0.5f), mark(journal, "loop"))));
    frames(1 + 128);
    EXPECT_EQ(count("loop"), 4);
    stepBy(1.75); // three more loops and a quarter
    EXPECT_EQ(count("loop"), 7);
    // 3.75 s had passed, which is 7.5 loops, so 0.25 s completes the eighth only if the leftover
    // time was carried over.
    stepBy(0.25);
    EXPECT_EQ(count("loop"), 8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositionTest, RepeatForeverRestartsEachLoopFromTheStart) {
    node->runAction(RepeatForever::create(eng::MoveBy::create(0.5f, {64, 0})));
    frames(1 + 32);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10 + 64);
    // A quarter second is half of the second loop, which adds 32 to the 74 where the first loop
    // ended.
    frames(16);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10 + 64 + 32);
}

TEST_F(CompositionTest, RepeatForeverOfANoDurationActionRunsOnceAStep) {
    node->runAction(RepeatForever::create(Sequence::create(mark(journal, "m"))));
    // A loop without duration uses up no time, so running one per step is what keeps a step
    // finite.
    frames(3);
    EXPECT_EQ(count("m"), 3);
}

TEST_F(CompositionTest, NullPartsFail) {
    EXPECT_EQ(Spawn::create({Delay::create(1), nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

} // namespace
} // namespace action_tests
