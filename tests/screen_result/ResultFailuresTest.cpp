/*
 * Makes one reply in the chain of result requests fail and checks that everything after it stays
 * undone. The parameterised test covers the failures by mode and by step, and the tests after it
 * cover auto play and the ways out of the message. The server is told of the fault before the
 * scene starts, since running the result is what sends the requests. Account values are then
 * compared with those of the signed-in account, raised by whatever replies came before the
 * failure.
 */
#include "ResultScreenTest.h"

#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "scenes/PubScene.h"

#include <string>
#include <vector>

namespace result_test {

namespace {

// Each kind of fault ends in its own popup: an error code in the message popup, a malformed reply
// in the exit message and a failed transfer in the restart message.
enum class Fault { ErrorCode, Malformed, Status };

// One failing step. Kind and key choose the mode and so the chain of requests, operation names the
// request that fails, and the remaining fields are what must be found afterwards.
struct FaultCase {
    const char* name;
    int kind;
    int key;
    const char* operation;
    Fault fault;
    // The popup the reply check opens: a message of the error table, the exit or the restart message.
    int popupTag;
    // The complete list of requests in order, ending with the one that fails.
    std::vector<std::string> operations;
    // The account afterwards: what came before the failed reply stays applied.
    int gold;
    // Compared with the normal castle counter; every row expects the 6 it started with.
    int openedCastle;
};

class ResultFailureTest : public ResultScreenTest, public ::testing::WithParamInterface<FaultCase> {};

// A failed reply opens the reply check's popup and stops the chain: nothing of it reaches the account,
// the next request is not sent, nothing is revealed and the buttons stay off.
TEST_P(ResultFailureTest, AFailedReplyStopsTheChainAndLeavesTheAccount) {
    const FaultCase& c = GetParam();
    // The fault has to be in place before runResult starts the scene that sends the requests.
    switch (c.fault) {
    case Fault::ErrorCode:
        server.answerErrorCode(c.operation, 100);
        break;
    case Fault::Malformed:
        server.answerMalformed(c.operation);
        break;
    case Fault::Status:
        server.failWithStatus(c.operation, 500);
        break;
    }
    Outcome outcome;
    outcome.kind = c.kind;
    outcome.key = c.key;
    runResult(outcome);
    ASSERT_TRUE(awaitRequests(c.operation));
    // The popup may come some frames after the reply, so it is waited for rather than checked
    // once.
    ASSERT_TRUE(framesUntil([&] { return scene->getChildByTag(c.popupTag) != nullptr; }));
    // The extra time gives a wrongly sent request or a wrongly started reveal the chance to show
    // up; without it the checks for their absence would prove little.
    settle();
    seconds(2);
    EXPECT_EQ(operations(), c.operations);
    EXPECT_FALSE(scene->IsReady());
    // A good reply adds 120 experience, from 340 to 460, and the reveal would show that as "+
    // 120".
    EXPECT_FALSE(showsText(scene, "+ 120")) << "nothing is revealed";
    EXPECT_FALSE(scene->GetHomeButton()->isEnabled());
    EXPECT_FALSE(scene->GetNextButton()->isEnabled());
    EXPECT_EQ(account().Gold, c.gold);
    EXPECT_EQ(account().Gem, 100);
    EXPECT_EQ(account().OpenedNormalCastle, c.openedCastle);
    // Zero means that no newly opened castle is waiting for its unlock effect.
    EXPECT_EQ(account().NewOpenedCastle, 0);
}

// Gold tells how far the chain came. While the result request itself fails it stays at 12500; once
// that request has succeeded, its 150 gold is kept even if a later one fails, which gives 12650.
// The rows that fail at play_achieve.do or open_newstage.do therefore expect the higher sum. A new
// row has to list the requests up to and including its failing one.
INSTANTIATE_TEST_SUITE_P(
    Faults, ResultFailureTest,
    ::testing::Values(FaultCase{"ResultErrorCode",
                                2,
                                6,
                                "result_play.do",
                                Fault::ErrorCode,
                                kTagMessagePopup,
                                {"result_play.do"},
                                12500,
                                6},
                      FaultCase{"ResultMalformed",
                                2,
                                6,
                                "result_play.do",
                                Fault::Malformed,
                                kTagExitMessage,
                                {"result_play.do"},
                                12500,
                                6},
                      FaultCase{"ResultTransferFails",
                                2,
                                6,
                                "result_play.do",
                                Fault::Status,
                                kTagRestartMessage,
                                {"result_play.do"},
                                12500,
                                6},
                      FaultCase{"ExtremeErrorCode",
                                1,
                                10001,
                                "result_newextreamstageplay.do",
                                Fault::ErrorCode,
                                kTagMessagePopup,
                                {"result_newextreamstageplay.do"},
                                12500,
                                6},
                      FaultCase{"EventErrorCode",
                                100,
                                20001,
                                "result_eventstageplay.do",
                                Fault::ErrorCode,
                                kTagMessagePopup,
                                {"result_eventstageplay.do"},
                                12500,
                                6},
                      FaultCase{"AchieveErrorCode",
                                2,
                                6,
                                "play_achieve.do",
                                Fault::ErrorCode,
                                kTagMessagePopup,
                                {"result_play.do", "play_achieve.do"},
                                12650,
                                6},
                      // The castle counters rise only with the opening's reply.
                      FaultCase{"OpeningErrorCode",
                                2,
                                6,
                                "open_newstage.do",
                                Fault::ErrorCode,
                                kTagMessagePopup,
                                {"result_play.do", "play_achieve.do", "open_newstage.do"},
                                12650,
                                6},
                      FaultCase{"OpeningMalformed",
                                2,
                                6,
                                "open_newstage.do",
                                Fault::Malformed,
                                kTagExitMessage,
                                {"result_play.do", "play_achieve.do", "open_newstage.do"},
                                12650,
                                6}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Auto play has a result request of its own, so it needs its own check that an error code leaves
// gold and experience as they were.
TEST_F(ResultScreenTest, AnAutoPlayResultThatFailsLeavesTheAccount) {
    server.answerErrorCode("result_autoplay.do", 100);
    Outcome outcome;
    outcome.key = 3;
    outcome.autoPlay = true;
    runResult(outcome);
    ASSERT_TRUE(awaitRequests("result_autoplay.do"));
    EXPECT_NE(scene->getChildByTag(kTagMessagePopup), nullptr);
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(account().CurExp, 340);
    // The list holds one entry, which shows that play_achieve.do was not sent after the failure.
    EXPECT_EQ(operations(), std::vector<std::string>{"result_autoplay.do"});
}

// After a failed result the back key first closes the message, then leaves for the lobby.
TEST_F(ResultScreenTest, AfterAFailedResultTheBackKeyClosesTheMessageThenLeavesForTheLobby) {
    server.answerErrorCode("result_play.do", 100);
    runResult();
    ASSERT_TRUE(awaitRequests("result_play.do"));
    ASSERT_NE(scene->getChildByTag(kTagMessagePopup), nullptr);
    // The first press is taken by the message alone: the scene below stays, and its buttons stay
    // off.
    backKey();
    EXPECT_EQ(scene->getChildByTag(kTagMessagePopup), nullptr);
    EXPECT_NE(runningLayer<ResultScene>(), nullptr) << "the message takes the key";
    EXPECT_FALSE(scene->GetNextButton()->isEnabled());
    // With the message gone the same key reaches the scene, which can be left although its result
    // failed.
    backKey();
    EXPECT_TRUE(leadsTo<PubScene>());
}

// A message popup's own button closes it too, and gives the scene its input back.
TEST_F(ResultScreenTest, AfterAFailedResultTheMessagesButtonClosesIt) {
    // Here the second request of the chain fails, after result_play.do has already been answered.
    server.answerErrorCode("play_achieve.do", 100);
    runResult();
    ASSERT_TRUE(awaitRequests("play_achieve.do"));
    auto* message = dynamic_cast<MessagePopup*>(scene->getChildByTag(kTagMessagePopup));
    ASSERT_NE(message, nullptr);
    seconds(0.3);
    tap(findTagged(message, kTagPopupStandardButton));
    EXPECT_EQ(scene->getChildByTag(kTagMessagePopup), nullptr);
    // The closed message must be taken off the scene's popup count, and the main menu must accept
    // touches again.
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
}

} // namespace

} // namespace result_test
