/*
 * Checks where the result scene's buttons and the back key lead, and what a continue of an extreme
 * run costs. Most tests run a result to the end of its reveal, press a button and then look at the
 * scene that follows. The account's ExtremeContinueKind ties them together: 0 stands for no
 * continue, -1 for one paid with gems and -2 for a free one. Held server replies and raised
 * platform events let the tests stop the scene at the moment they want to examine.
 */
#include "ResultScreenTest.h"

#include "app/GGButtonItem.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformCode.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"

#include <string>

namespace result_test {

namespace {

constexpr int kVideoDone = 0x0C000001;
constexpr int kVideoFailed = 0x0C000002;

// Kind 1 with key 10001 selects the extreme mode; the other fields keep their defaults.
Outcome Extreme() {
    Outcome outcome;
    outcome.kind = 1;
    outcome.key = 10001;
    return outcome;
}

// ResultVideoTest builds on this fixture too, so RevealResult serves both the plain and the
// parameterised tests.
class ResultButtonsTest : public ResultScreenTest {
protected:
    // The result scene with its reveal over and its buttons on.
    void RevealResult(const Outcome& outcome = Outcome()) {
        runResult(outcome);
        ASSERT_TRUE(awaitReady());
        playReveal();
        ASSERT_TRUE(scene->GetNextButton()->isEnabled());
    }
};

TEST_F(ResultButtonsTest, HomeLeadsToTheLobbyAndEndsAnExtremeContinue) {
    // Starting from -1, the value a paid continue leaves, lets the final 0 prove that going home
    // resets it.
    account().ExtremeContinueKind = -1;
    RevealResult(Extreme());
    tap(scene->GetHomeButton());
    EXPECT_TRUE(leadsTo<PubScene>());
    EXPECT_EQ(account().ExtremeContinueKind, 0);
}

TEST_F(ResultButtonsTest, NextAfterAnEventStageLeadsToTheLobby) {
    Outcome outcome;
    outcome.kind = 100;
    outcome.key = 20001;
    RevealResult(outcome);
    tap(scene->GetNextButton());
    EXPECT_TRUE(leadsTo<PubScene>());
}

// While the result request is out the scene cannot be left; once the reveal has begun the back key goes
// home.
TEST_F(ResultButtonsTest, TheBackKeyWaitsForTheRepliesThenGoesHome) {
    // With the reply held, the scene stays in its waiting state for as long as the test needs. The
    // wait for the request below makes sure it has really gone out before the key is pressed.
    server.holdAnswers("result_play.do");
    account().ExtremeContinueKind = -1;
    runResult();
    ASSERT_TRUE(server.waitForRequests("result_play.do", 1));
    backKey();
    frames(4);
    EXPECT_NE(runningLayer<ResultScene>(), nullptr);
    // The key does not even bring up the exit question while the request is out.
    EXPECT_EQ(scene->getChildByTag(kTagExitConfirm), nullptr);
    server.releaseHeld();
    ASSERT_TRUE(awaitReady());
    // Twenty frames are enough for the reveal to begin; it need not be over for the back key to
    // work.
    frames(20);
    backKey();
    EXPECT_TRUE(leadsTo<PubScene>());
    EXPECT_EQ(account().ExtremeContinueKind, 0);
}

// An extreme run goes on from the ready scene for 5 gems.
TEST_F(ResultButtonsTest, NextAfterAnExtremeRunContinuesForFiveGems) {
    RevealResult(Extreme());
    tap(scene->GetNextButton());
    EXPECT_TRUE(leadsTo<ReadyScene>());
    // The 100 gems of the signed-in account less the price of 5.
    EXPECT_EQ(account().Gem, 95);
    EXPECT_EQ(account().ExtremeContinueKind, -1);
    const auto events = platformCalls("SendTrackEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args.at(0).intValue(), 40233);
}

// With 4 gems the continue opens the gem shortage of 1 gem instead; its button only closes it.
TEST_F(ResultButtonsTest, NextWithTooFewGemsOpensOneGemShortageThatOnlyCloses) {
    // The text is given a placeholder so that the missing amount can be read on screen: a price of
    // 5 with 4 gems in hand gives "1 more gems needed".
    GGGameData::sharedGameData()->m_mapStringData[33010220].String = "%d more gems needed";
    account().Gem = 4;
    // The server's state is set to match the account, so both sides start from 4 gems.
    server.setState("Gem", 4);
    server.setState("FreeGem", 0);
    RevealResult(Extreme());
    tap(scene->GetNextButton());
    auto* shortage = dynamic_cast<NotEnoughPopup*>(scene->getChildByTag(kTagNotEnoughPopup));
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGem);
    EXPECT_EQ(shortage->GetAmount(), 1);
    EXPECT_TRUE(showsText(shortage, "1 more gems needed"));
    EXPECT_FALSE(scene->GetNextButton()->isEnabled()) << "the scene is modal behind it";
    tap(scene->GetNextButton());
    // The children are counted by tag because getChildByTag returns a single match and would not
    // reveal a second shortage popup.
    int shortages = 0;
    for (eng::Node* child : scene->getChildren()) {
        shortages += child->getTag() == kTagNotEnoughPopup ? 1 : 0;
    }
    EXPECT_EQ(shortages, 1);
    seconds(0.3);
    tap(findTagged(shortage, kTagPopupStandardButton));
    frames(4);
    EXPECT_EQ(scene->getChildByTag(kTagNotEnoughPopup), nullptr);
    EXPECT_NE(runningLayer<ResultScene>(), nullptr);
    EXPECT_EQ(account().Gem, 4);
    // Neither the gems nor the continue kind has moved, so the failed attempt started nothing.
    EXPECT_EQ(account().ExtremeContinueKind, 0);
    EXPECT_TRUE(scene->GetNextButton()->isEnabled());
}

// Runs the scene twice, first without a video and then with one. The second result is held back,
// so the button is visible but off until the reply arrives and the reveal has played.
TEST_F(ResultButtonsTest, TheFreeContinueShowsOnlyWithAVideoAndWaitsForTheReply) {
    account().CanFreeVideo = 0;
    runResult(Extreme());
    EXPECT_FALSE(scene->GetFreeContinueButton()->isVisible());
    ASSERT_TRUE(awaitReady());
    // The first run is brought to rest before the second scene starts.
    settle();

    account().CanFreeVideo = 1;
    server.holdAnswers("result_newextreamstageplay.do");
    runResult(Extreme());
    EXPECT_TRUE(scene->GetFreeContinueButton()->isVisible());
    EXPECT_FALSE(scene->GetFreeContinueButton()->isEnabled()) << "the scene stays while the result is out";
    tap(scene->GetFreeContinueButton());
    // A tap on the disabled button must not reach the platform, so no video request is recorded.
    EXPECT_TRUE(platformCalls("ShowTapjoy").empty());
    server.releaseHeld();
    ASSERT_TRUE(awaitReady());
    playReveal();
    EXPECT_TRUE(scene->GetFreeContinueButton()->isEnabled());
}

// One way a video can end: the code and data the platform raises, and whether a message stands
// between that and the continue.
struct VideoCase {
    const char* name;
    int code;
    const char* data;
    // The failed video's message is confirmed.
    bool confirmMessage;
};

class ResultVideoTest : public ResultButtonsTest, public ::testing::WithParamInterface<VideoCase> {};

// The free continue plays a rewarded video; a finished one continues the run, and so does confirming
// the message of a failed one.
TEST_P(ResultVideoTest, AWatchedVideoOrItsConfirmedFailureContinuesForFree) {
    account().CanFreeVideo = 1;
    RevealResult(Extreme());
    tap(scene->GetFreeContinueButton());
    const auto shows = platformCalls("ShowTapjoy");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args.at(0).intValue(), 2);
    // Stands in for the platform reporting how the video ended; the frames after it let the scene
    // react.
    java->raise(GetParam().code, GetParam().data);
    frames(2);
    if (GetParam().confirmMessage) {
        auto* message = dynamic_cast<MessagePopup*>(scene->getChildByTag(kTagMessagePopup));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetStringId(), 40030009);
        seconds(0.3);
        tap(findTagged(message, kTagPopupStandardButton));
    }
    EXPECT_TRUE(leadsTo<ReadyScene>());
    // A free continue is told from a paid one by -2 instead of -1, and the gems stay at 100
    // instead of falling to 95.
    EXPECT_EQ(account().ExtremeContinueKind, -2);
    EXPECT_EQ(account().Gem, 100);
}

INSTANTIATE_TEST_SUITE_P(Videos, ResultVideoTest,
                         ::testing::Values(VideoCase{"Watched", kVideoDone, "apv", false},
                                           VideoCase{"Failed", kVideoFailed, "", true}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

// The back key closes the message without pressing its button. Only the confirmation leads on to
// the ready scene, so here the result scene stays and the kind remains 0.
TEST_F(ResultButtonsTest, AFailedVideosMessageClosedWithoutConfirmingGrantsNothing) {
    account().CanFreeVideo = 1;
    RevealResult(Extreme());
    tap(scene->GetFreeContinueButton());
    java->raise(kVideoFailed, "");
    frames(2);
    ASSERT_NE(scene->getChildByTag(kTagMessagePopup), nullptr);
    backKey();
    frames(4);
    EXPECT_NE(runningLayer<ResultScene>(), nullptr);
    EXPECT_EQ(account().ExtremeContinueKind, 0);
}

// The run that a video continued reports it and uses the video up.
TEST_F(ResultButtonsTest, AVideoContinuesResultUsesTheVideoUp) {
    account().CanFreeVideo = 1;
    // Set before the scene runs, because the kind is what the result request carries as "feegem".
    account().ExtremeContinueKind = -2;
    runResult(Extreme());
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(requestsOf("result_newextreamstageplay.do").at(0).fields.at("feegem"), "-2");
    EXPECT_EQ(account().CanFreeVideo, 0);
    EXPECT_FALSE(scene->GetFreeContinueButton()->isVisible());
}

} // namespace

} // namespace result_test
