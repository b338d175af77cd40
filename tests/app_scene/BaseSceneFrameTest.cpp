/*
 * Steps scenes through frames of fixed length and checks what their update does with that time:
 * counting down the account's timers, sending a refresh, updating badges, moving the level gauge
 * and handing over a pending tutorial. Tests write to the shared account before the scene runs or
 * between frames, then read the scene's labels and fields. run() already includes one update, so
 * frame counts start at one when it returns. Further tests check which scene kinds get a top bar
 * and receive touches.
 */
#include "SceneTestSupport.h"

#include "GameServer.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <algorithm>

namespace {

// A power of two, so sums and differences of whole frames are exact in binary floating point. Two
// frames minus one frame twice gives exactly 0, which the cases ending on zero rely on.
constexpr float kFrame = 1.0f / 64;

// The refresh that the timer sends goes to the local server, so no reply opens an error popup.
class FrameTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure here ends SetUp before the communicator is pointed at a server that is
        // not running. The URL is asked for after the start.
        ASSERT_TRUE(server.start());
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the server stops before the base fixture is taken down.
        server.stop();
        SceneTest::TearDown();
    }

    // The final value alone cannot tell a direct move from one that first fills the gauge; the
    // highest value seen shows the difference.
    struct GaugeRun {
        float highest = 0;
        float last = 0;
    };
    // Samples the gauge each frame for well over its one second of animation.
    GaugeRun sampleGauge(eng::ProgressTimer* gauge) {
        GaugeRun run;
        // 80 frames of 1/64 second are 1.25 seconds.
        for (int i = 0; i < 80; ++i) {
            frames(1);
            run.highest = std::max(run.highest, gauge->getPercentage());
        }
        run.last = gauge->getPercentage();
        return run;
    }

    testing_support::GameServer server;
};

// The length of sendsAfterFrame also sets how many frames the case runs. Its numbers are running
// totals, so {0, 1, 1} means one request in the second frame and no other.
struct TimerCase {
    const char* name;
    int kind;
    float startTimer;
    // Refresh requests sent once each frame has run, from the first.
    std::vector<int> sendsAfterFrame;
    // The recharge label at the end; null where the scene has no top bar.
    const char* label;
};

class RechargeTimerTest : public FrameTest, public ::testing::WithParamInterface<TimerCase> {
protected:
    // The refresh's reply restarts the timer and its label whenever it lands, which is wall-clock time;
    // held, the frames counted see the countdown alone.
    void SetUp() override {
        FrameTest::SetUp();
        // Set before a scene runs, so even the first refresh is held.
        server.holdAnswers("refresh_bulra.do");
    }
};

TEST_P(RechargeTimerTest, CountsDownAndRefreshesOnceWhenItRunsOut) {
    const TimerCase& c = GetParam();
    // Must be set before run(), whose update already takes one frame off the timer.
    account().BulraRechargeTimer = c.startTimer;
    ProbeScene* scene = ProbeScene::make(c.kind);
    run(scene);
    for (std::size_t frame = 0; frame < c.sendsAfterFrame.size(); ++frame) {
        // The first entry describes the state right after run(), so no further frame is stepped
        // for it.
        if (frame > 0) {
            frames(1);
        }
        EXPECT_EQ(sendsOf("refresh_bulra.do"), c.sendsAfterFrame[frame]) << "after frame " << frame + 1;
    }
    if (c.label) {
        ASSERT_NE(scene->m_pRechargeLabel, nullptr);
        EXPECT_EQ(scene->m_pRechargeLabel->getString(), c.label);
    } else {
        EXPECT_EQ(scene->m_pRechargeLabel, nullptr);
    }
}

// With 1.5 frames on the timer, half a frame is left after the first update and the second crosses
// zero and sends once. A timer of 2 frames sends on reaching exactly 0, while one that starts at 0
// or below counts as stopped and sends nothing. For 100 seconds, two frames leave 99.97, cut to 99
// whole seconds and shown as 01:39.
INSTANTIATE_TEST_SUITE_P(
    Timers, RechargeTimerTest,
    ::testing::Values(TimerCase{"CrossesZeroInTheSecondFrame", 1, 1.5f * kFrame, {0, 1, 1, 1, 1}, "00:00"},
                      TimerCase{"EndsExactlyOnZero", 2, 2 * kFrame, {0, 1, 1}, "00:00"},
                      TimerCase{"StoppedTimerNeverSends", 1, 0, {0, 0, 0}, "00:00"},
                      TimerCase{"NegativeTimerCountsAsStopped", 3, -4, {0, 0}, "00:00"},
                      TimerCase{"RunningTimerShowsWholeSeconds", 5, 100, {0, 0}, "01:39"},
                      TimerCase{"BattleRefreshesWithoutALabel", 4, 1.5f * kFrame, {0, 1, 1}, nullptr}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(FrameTest, EventCountdownsRunDownToZeroOrBelowAndStop) {
    account().EventStageStartCountdown = 3 * kFrame;
    account().EventStageEndCountdown = 0;
    run(ProbeScene::make(1));
    // run() used the first of the three frames and these use the other two, so the countdown
    // stands at exactly 0. The frames after that must not take it further.
    frames(2);
    EXPECT_FLOAT_EQ(account().EventStageStartCountdown, 0);
    frames(3);
    EXPECT_FLOAT_EQ(account().EventStageStartCountdown, 0);
    EXPECT_FLOAT_EQ(account().EventStageEndCountdown, 0);
}

TEST_F(FrameTest, FrameTimeStandsStillWhilePausedAndTheSceneUpdateRunsEveryFrame) {
    ProbeScene* scene = run(ProbeScene::make(4));
    frames(3);
    // One update from run() and three from the frames, so the total time is 4/64 second. Pausing
    // sets the frame time to 0 and freezes the total, but the updates go on to six.
    EXPECT_EQ(scene->updates, 4);
    EXPECT_FLOAT_EQ(scene->m_fDeltaTime, kFrame);
    EXPECT_DOUBLE_EQ(scene->m_dTotalTime, 4 * kFrame);
    scene->m_bPause = true;
    frames(2);
    EXPECT_EQ(scene->updates, 6);
    EXPECT_FLOAT_EQ(scene->m_fDeltaTime, 0);
    EXPECT_DOUBLE_EQ(scene->m_dTotalTime, 4 * kFrame);
}

TEST_F(FrameTest, WallClockDeltaRecordsFirstThenMeasuresAndSurvivesAFailingClock) {
    ProbeScene* scene = run(ProbeScene::make(4));
    scene->m_bPause = true; // keeps the frame loop off the total
    // run() has already added a frame to the total, so the check below is made against this
    // starting value.
    const double total = scene->m_dTotalTime;
    scene->CalcDeltaTime();
    EXPECT_FLOAT_EQ(scene->m_fDeltaTime, 0) << "the first call only records the time";
    clock->advance(0.25);
    scene->CalcDeltaTime();
    EXPECT_FLOAT_EQ(scene->m_fDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(scene->m_dTotalTime, total + 0.25);

    // When the clock cannot be read the delta becomes 0 instead of keeping the earlier 0.25, and
    // the failure is logged.
    clock->failTimeOfDay(true);
    scene->CalcDeltaTime();
    EXPECT_FLOAT_EQ(scene->m_fDeltaTime, 0);
    const auto& lines = eng::Log::lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error in gettimeofday"), lines.end());
    clock->failTimeOfDay(false);
}

struct KindCase {
    int kind;
    bool topBar;
};

class TopBarKindTest : public FrameTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TopBarKindTest, OnlyLobbyTypeScenesHaveATopBar) {
    ProbeScene* scene = run(ProbeScene::make(GetParam().kind));
    const bool built = GetParam().topBar;
    EXPECT_EQ(scene->m_pGemLabel != nullptr, built);
    EXPECT_EQ(scene->m_pBulraLabel != nullptr, built);
    EXPECT_EQ(scene->m_pLevelLabel != nullptr, built);
    EXPECT_EQ(scene->m_pExpGauge != nullptr, built);
    EXPECT_EQ(scene->m_vExtraMenu.size(), built ? 1u : 0u);
}

// The top bar does not follow from a simple lower limit: kind 4 has none although 3 and 5 do.
INSTANTIATE_TEST_SUITE_P(Kinds, TopBarKindTest,
                         ::testing::Values(KindCase{-1, false}, KindCase{0, false}, KindCase{1, true},
                                           KindCase{2, true}, KindCase{3, true}, KindCase{4, false},
                                           KindCase{5, true}, KindCase{6, true}));

// Counts are grouped in thousands, zero is written as 0, and Bulra has an x in front. The second
// half calls UpdateAssetInfo directly, without a frame, to show that it rewrites existing labels.
TEST_F(FrameTest, TopBarShowsGroupedCountsAndRewritesThem) {
    account().Gem = 1234567;
    account().Gold = 0;
    account().Bulra = 12;
    ProbeScene* scene = run(ProbeScene::make(1));
    EXPECT_EQ(scene->m_pGemLabel->getString(), "1,234,567");
    EXPECT_EQ(scene->m_pGoldLabel->getString(), "0");
    EXPECT_EQ(scene->m_pBulraLabel->getString(), "x12");

    account().Gold = 98765;
    account().Bulra = 1200;
    scene->UpdateAssetInfo();
    EXPECT_EQ(scene->m_pGoldLabel->getString(), "98,765");
    EXPECT_EQ(scene->m_pBulraLabel->getString(), "x1,200");
}

// The shop badge shows when either of the two free countdowns is 0. Both at 10 hide it, the gem
// one at 0 shows it, and it stays when that goes to 5 while the card one drops to 0. The card
// badge follows its own account value.
TEST_F(FrameTest, BadgesFollowTheAccountEachFrame) {
    account().CanFreeXManCardMin = 10;
    account().CanFreeGemMin = 10;
    ProbeScene* scene = run(ProbeScene::make(2));
    ASSERT_NE(scene->m_pShopBadge, nullptr);
    ASSERT_NE(scene->m_pCardBadge, nullptr);
    EXPECT_FALSE(scene->m_pShopBadge->isVisible());
    EXPECT_FALSE(scene->m_pCardBadge->isVisible());

    account().CanFreeGemMin = 0;
    account().TopBarCardBadge = 1;
    frames(1);
    EXPECT_TRUE(scene->m_pShopBadge->isVisible());
    EXPECT_TRUE(scene->m_pCardBadge->isVisible());

    account().CanFreeGemMin = 5;
    account().CanFreeXManCardMin = 0;
    account().TopBarCardBadge = 0;
    frames(1);
    EXPECT_TRUE(scene->m_pShopBadge->isVisible());
    EXPECT_FALSE(scene->m_pCardBadge->isVisible());
}

// The gauge shows CurExp as a share of MaxExp: 50 of 200 is 25, 100 is 50 and 20 is 10.
// SetLevelExp compares with the level shown before, so raising Level is what brings the fill to
// the top first.
TEST_F(FrameTest, LevelGaugeFillsUpOnALevelRiseAndMovesOtherwise) {
    account().Level = 3;
    account().CurExp = 50;
    account().MaxExp = 200;
    ProbeScene* scene = run(ProbeScene::make(5));
    ASSERT_NE(scene->m_pExpGauge, nullptr);
    EXPECT_FLOAT_EQ(scene->m_pExpGauge->getPercentage(), 25);
    EXPECT_EQ(scene->m_pLevelLabel->getString(), "3");

    account().CurExp = 100;
    scene->SetLevelExp();
    GaugeRun same = sampleGauge(scene->m_pExpGauge);
    EXPECT_FLOAT_EQ(same.last, 50);
    EXPECT_FLOAT_EQ(same.highest, 50) << "no level rise: straight to the new share";

    account().Level = 4;
    account().CurExp = 20;
    scene->SetLevelExp();
    EXPECT_EQ(scene->m_pLevelLabel->getString(), "4");
    // The peak is sampled once a frame and may fall between two samples, hence a limit of 95 and
    // not an exact 100.
    GaugeRun rise = sampleGauge(scene->m_pExpGauge);
    EXPECT_GT(rise.highest, 95) << "a level rise fills the gauge first, then starts from 0";
    EXPECT_FLOAT_EQ(rise.last, 10);
}

// A mask of -1 means nothing is pending. afterFrame is therefore -1 when the mask was handed over,
// and the mask itself when the scene kept it.
struct PendingTutorialCase {
    int kind;
    int mask;
    int afterFrame;
};

class PendingTutorialTest : public FrameTest, public ::testing::WithParamInterface<PendingTutorialCase> {};

TEST_P(PendingTutorialTest, IsHandedOverOnceOnTouchScenes) {
    // The manager has to exist before run(), because the handover happens in the first update.
    TutorialManager::GlobalInit();
    ProbeScene* scene = ProbeScene::make(GetParam().kind);
    scene->m_nPendingTutorialMask = GetParam().mask;
    run(scene);
    EXPECT_EQ(scene->m_nPendingTutorialMask, GetParam().afterFrame);
}

// Mask 0 is a real pending value and is handed over like 16 or 2. Kinds 0 and -1 keep theirs, even
// with the manager present.
INSTANTIATE_TEST_SUITE_P(Masks, PendingTutorialTest,
                         ::testing::Values(PendingTutorialCase{1, 0, -1}, PendingTutorialCase{3, 16, -1},
                                           PendingTutorialCase{4, 2, -1}, PendingTutorialCase{1, -1, -1},
                                           PendingTutorialCase{0, 0, 0}, PendingTutorialCase{-1, 4, 4}));

// Without the manager the mask is kept, not dropped, and the first frame after GlobalInit hands it
// over.
TEST_F(FrameTest, PendingTutorialWaitsForTheTutorialManager) {
    ProbeScene* scene = run(ProbeScene::make(1));
    frames(2);
    EXPECT_EQ(scene->m_nPendingTutorialMask, 0);
    TutorialManager::GlobalInit();
    frames(1);
    EXPECT_EQ(scene->m_nPendingTutorialMask, -1);
}

// forwarded is the total over the began, moved and ended calls: 3 when they get through, 0 when
// the scene's kind is not above zero or the touch set is empty.
struct TouchCase {
    int kind;
    bool empty;
    int forwarded;
};

class TouchForwardingTest : public FrameTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchForwardingTest, ReachesTheSceneOnlyAboveKindZero) {
    ProbeScene* scene = run(ProbeScene::make(GetParam().kind));
    eng::Touch touch(1, eng::Vec2(100, 100));
    eng::TouchSet touches;
    if (!GetParam().empty) {
        touches.push_back(&touch);
    }
    scene->touchesBegan(touches, nullptr);
    scene->touchesMoved(touches, nullptr);
    scene->touchesEnded(touches, nullptr);
    EXPECT_EQ(scene->touches, GetParam().forwarded);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TouchForwardingTest,
                         ::testing::Values(TouchCase{1, false, 3}, TouchCase{4, false, 3},
                                           TouchCase{6, false, 3}, TouchCase{0, false, 0},
                                           TouchCase{-1, false, 0}, TouchCase{1, true, 0}));

TEST_F(FrameTest, TouchesAndTopBarButtonsWaitWhileATutorialStepIsShown) {
    ProbeScene* scene = runWithTutorialShown();
    eng::Touch touch(1, eng::Vec2(100, 100));
    scene->touchesBegan({&touch}, nullptr);
    scene->touchesEnded({&touch}, nullptr);
    EXPECT_EQ(scene->touches, 0);

    // The callbacks are called directly, past the menu's own touch handling, so they have to check
    // for the tutorial themselves. An unchanged child count shows that none of them opened
    // anything.
    const std::size_t before = scene->getChildrenCount();
    scene->menuChargeCallback(nullptr);
    scene->menuXmanBookCallback(nullptr);
    scene->menuLevelCallback(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), before);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_EQ(audioCallsOf(eng::AudioEngine::Op::PlayEffect), 0) << "no click either";
}

} // namespace
