/*
 * Checks in which frames timers and per-frame updates fire. A timer's first step only starts its
 * count, so a timer with interval 0 scheduled before frame 1 fires from frame 2 on, whereas
 * per-frame updates run from the first frame. Tests go through run(), which numbers the frame on
 * the ticker before stepping it; tick() then stores that number, and expectations are lists of
 * frames. Frames last 1/64 s unless a test changes the clock's step, which keeps the sums exact in
 * binary.
 */
#include "EngineTest.h"

#include "base/Scheduler.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"

#include <vector>

using namespace eng;

namespace {

class Ticker : public Node {
public:
    ENG_CREATE_FUNC(Ticker)
    void tick(float dt) {
        fired.push_back(frame);
        dts.push_back(dt);
    }
    void tickOther(float) { other++; }
    void update(float) override { updates++; }

    // Advanced by run() on the fixture's ticker alone; other tickers keep 0 here, so tests look at
    // their counts and not at their frame numbers.
    int frame = 0;
    int other = 0;
    int updates = 0;
    std::vector<int> fired;
    std::vector<float> dts;
};

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    // Runs frames, telling the ticker which frame it is in (1-based).
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            ticker->frame++;
            frames(1);
        }
    }
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
};

struct TimerCase {
    const char* name;
    // In seconds; 0 fires in every frame after the starting one. 0.25 s is 16 frames, hence
    // firings in frames 1 + 16 = 17 and 33.
    float interval;
    // Firings after the first one: 2 gives three in all, 0 gives one.
    unsigned repeat;
    // Replaces the interval before the first firing. A delay of 0.125 s (8 frames) with an
    // interval of 0.0625 s (4 frames) fires in frames 9, 13 and 17.
    float delay;
    int framesToRun;
    std::vector<int> expectedFrames;
};

class TimerFiring : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiring, FiresAtTheFramesItsIntervalReaches) {
    const TimerCase& c = GetParam();
    ticker->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
    run(c.framesToRun);
    EXPECT_EQ(ticker->fired, c.expectedFrames);
}

// Frames last 1/64 s. The first frame after scheduling only starts the count.
INSTANTIATE_TEST_SUITE_P(
    Intervals, TimerFiring,
    ::testing::Values(
        TimerCase{"every_frame", 0, Scheduler::kRepeatForever, 0, 4, {2, 3, 4}},
        TimerCase{"quarter_second", 0.25f, Scheduler::kRepeatForever, 0, 40, {17, 33}},
        TimerCase{"repeat_twice_more", 0.0625f, 2, 0, 20, {5, 9, 13}},
        TimerCase{"once_after_delay", 0, 0, 0.125f, 20, {9}},
        TimerCase{"delay_then_interval", 0.0625f, Scheduler::kRepeatForever, 0.125f, 17, {9, 13, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, TimerPassesTheAccumulatedTimeAndStartsAgainFromZero) {
    ticker->schedule(&Ticker::tick, 0.1f);
    run(15);
    // After the starting frame, 7 frames of 1/64 s reach 0.1 s: 7/64 is passed, then the count restarts.
    ASSERT_EQ(ticker->fired, (std::vector<int>{8, 15}));
    // The time beyond 0.1 s is not carried over. If it were, the second firing would need 12.8
    // frames of counting in total and come in frame 14, not 15.
    EXPECT_FLOAT_EQ(ticker->dts[0], 7.0f / 64);
    EXPECT_FLOAT_EQ(ticker->dts[1], 7.0f / 64);
}

TEST_F(SchedulerTest, SixtyFloatFramesOfOneSixtiethMakeOneSecond) {
    // 1/60 has no exact float value, so the sum of 60 steps could fall just short of 1. The timer
    // must still fire in frame 61, the starting frame plus 60 steps, and not one frame later.
    clock->setStep(1.0f / 60);
    ticker->schedule(&Ticker::tick, 1.0f);
    run(61);
    EXPECT_EQ(ticker->fired, std::vector<int>{61});
}

TEST_F(SchedulerTest, AHalfSecondTimerAtOneSixtiethFiresOnTheThirtyFirstStep) {
    clock->setStep(1.0f / 60);
    ticker->schedule(&Ticker::tick, 0.5f, 0, 0);
    run(30);
    EXPECT_TRUE(ticker->fired.empty());
    run(1);
    ASSERT_EQ(ticker->fired, std::vector<int>{31});
    // The callback gets the 30 counted steps; the starting frame adds nothing to the time.
    EXPECT_FLOAT_EQ(ticker->dts[0], 30.0f / 60);
}

TEST_F(SchedulerTest, UnschedulingInsideAStepSkipsNothingElse) {
    auto* second = Ticker::create();
    scene->addChild(second);
    // Scheduled first, so in frame 2 it runs ahead of tickOther, which is due in that same frame
    // and must no longer fire.
    ticker->scheduleKeyed("stop-other", [&](float) { second->unschedule(&Ticker::tickOther); }, 0);
    second->schedule(&Ticker::tickOther, 0);
    ticker->schedule(&Ticker::tick, 0);
    run(3);
    EXPECT_EQ(second->other, 0);
    // The ticker's own timer misses no frame, although another timer was removed while the step
    // was under way.
    EXPECT_EQ(ticker->fired, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerTest, ATimerUnschedulingItselfRunsOnce) {
    int calls = 0;
    ticker->scheduleKeyed("self", [&](float) {
        calls++;
        // With interval 0 the timer would otherwise fire in frames 2, 3 and 4.
        ticker->unscheduleKeyed("self");
    }, 0);
    run(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATimerScheduledDuringAStepStartsItsCountNextStep) {
    ticker->scheduleKeyed("adder", [&](float) {
        // The adder fires again in frames 3 and 4, so this keeps it from scheduling tick a second
        // time.
        if (!ticker->isScheduled(&Ticker::tick)) {
            ticker->schedule(&Ticker::tick, 0);
        }
    }, 0);
    run(4);
    // The adder fires in frame 2; the new timer starts its count in frame 3 and fires from frame 4.
    EXPECT_EQ(ticker->fired, (std::vector<int>{4}));
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<int> order;
    auto* a = Ticker::create();
    auto* b = Ticker::create();
    auto* c = Ticker::create();
    for (auto* n : {a, b, c}) {
        scene->addChild(n);
    }
    // Lower priorities run first, so b at -1 leads; a and c share 5 and keep their scheduling
    // order. One frame is enough, as updates have no starting step.
    director().getScheduler().scheduleUpdate(a, 5, [&](float) { order.push_back(1); }, false);
    director().getScheduler().scheduleUpdate(b, -1, [&](float) { order.push_back(2); }, false);
    director().getScheduler().scheduleUpdate(c, 5, [&](float) { order.push_back(3); }, false);
    run(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(SchedulerTest, PausedTargetAndPausedDirectorFreezeTimers) {
    ticker->schedule(&Ticker::tick, 0);
    ticker->scheduleUpdate();
    ticker->pauseSchedulerAndActions();
    run(2);
    EXPECT_TRUE(ticker->fired.empty());
    EXPECT_EQ(ticker->updates, 0);

    ticker->resumeSchedulerAndActions();
    director().pause();
    run(2);
    EXPECT_TRUE(ticker->fired.empty());
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 0);

    director().resume();
    // The four frozen frames were numbered too, so these are frames 5 and 6.
    run(2);
    // Frame 5 is the timer's first step, which only starts its count.
    EXPECT_EQ(ticker->fired, std::vector<int>{6});
    // Both frames count for the per-frame update, while the timer spent the first on starting.
    EXPECT_EQ(ticker->updates, 2);
}

TEST_F(SchedulerTest, ANodeOutsideTheRunningSceneDoesNotTick) {
    auto* loose = Ticker::create();
    loose->retain();
    loose->schedule(&Ticker::tick, 0);
    run(2);
    EXPECT_TRUE(loose->fired.empty());
    scene->addChild(loose);
    run(2);
    // One firing from two frames: the timer had not begun its count outside the scene, so the
    // first frame inside starts it.
    EXPECT_EQ(loose->fired.size(), 1u);
    loose->removeFromParent(); // cleanup stops it for good
    scene->addChild(loose);
    run(2);
    EXPECT_EQ(loose->fired.size(), 1u);
    loose->release();
}

} // namespace
