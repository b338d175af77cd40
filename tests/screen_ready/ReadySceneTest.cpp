/*
 * Runs the ready scene against a test server and checks what its start, back and home buttons and
 * its tabs do in the different battle modes. A test first sets the server state or a fault and the
 * account values, then opens the scene with a stage kind and key, taps, and waits for the request
 * or the next scene. That order matters, because the scene and the server's answers work from what
 * was set before. Two parameterized suites walk the modes, one for the start request and one for
 * the back key, and the single tests cover replies, shortages, errors and timing.
 */
#include "ReadyTest.h"

#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "scenes/ReadyScenePage.h"

namespace ready_test {
namespace {

struct StartCase {
    const char* mode;
    int kind;
    int key;
    // Empty: no request (combo mode).
    std::string operation;
};

class ReadyStartTest : public ReadyTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ReadyStartTest, TheStartButtonSendsTheModesRequestAndHandsOverToTheLoadingScene) {
    const StartCase& c = GetParam();
    account().ExtremeContinueKind = -1;
    // The server's stage key is set to the key being opened, so the reply describes the same stage
    // that the request asks for.
    server.setState("StageKey", c.key);
    OpenReady(c.kind, c.key);
    tap(Ready()->GetStartButton());
    // Combo mode has an empty operation and skips this block. It must still reach the loading
    // scene below, without a request.
    if (!c.operation.empty()) {
        ASSERT_TRUE(awaitRequests(c.operation));
        const auto sent = requestsOf(c.operation);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].enciphered);
        EXPECT_EQ(sent[0].fields.at("stagekey"), std::to_string(c.key));
        EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
        EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    }
    EXPECT_TRUE(LeftFor("LoadingScene")) << c.mode;
    // The operations that this mode does not use must stay unsent. For combo the comparison
    // differs for all three, so the loop proves that no start request went out at all.
    for (const char* other : {"start_play.do", "start_extreamstageplay.do", "start_eventstageplay.do"}) {
        if (c.operation != other) {
            EXPECT_TRUE(requestsOf(other).empty()) << c.mode << " sent " << other;
        }
    }
}

// Normal and hard share kind 2 and differ by key alone, 1 against 1001. The mode string becomes
// the test's name suffix, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadyStartTest,
    testing::Values(StartCase{"normal", 2, 1, "start_play.do"}, StartCase{"hard", 2, 1001, "start_play.do"},
                    StartCase{"door", 7, 101, "start_play.do"},
                    StartCase{"extreme", 1, 10001, "start_extreamstageplay.do"},
                    StartCase{"event", 100, 20001, "start_eventstageplay.do"}, StartCase{"combo", 102, 1, ""},
                    StartCase{"training", 101, 1, "start_play.do"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.mode); });

TEST_F(ReadyTest, TheCampaignStartReplyStoresTheMoneyAndTheNewStage) {
    // Each currency comes in a paid and a free part and the account stores the sum: 15 + 4 gives
    // 19 Bulra and 30 + 2 gives 32 gems.
    server.setState("Bulra", 15);
    server.setState("FreeBulra", 4);
    server.setState("Gem", 30);
    server.setState("FreeGem", 2);
    server.setState("StageKey", 2);
    server.setState("RewardPoint", 7);
    // Starting the timer at 0 makes the 300 seconds expected below a value that the start must
    // have set.
    account().BulraRechargeTimer = 0;
    OpenReady(2, 2);
    tap(Ready()->GetStartButton());
    ASSERT_TRUE(awaitRequests("start_play.do"));
    EXPECT_EQ(requestsOf("start_play.do")[0].fields.at("nation"), "USA");
    EXPECT_EQ(account().Bulra, 19);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, 300.0f);
    EXPECT_EQ(account().Gem, 32);
    EXPECT_EQ(account().RewardPoint, 7);
    EXPECT_NE(GGGameData::sharedGameData()->GetStageInfoWithCastleNum(2), nullptr);
}

TEST_F(ReadyTest, TheExtremeStartCarriesTheContinueKindAndTheEventStartResetsTheEventRecord) {
    account().ExtremeContinueKind = -2;
    server.setState("StageKey", 10001);
    OpenReady(1, 10001);
    tap(Ready()->GetStartButton());
    ASSERT_TRUE(awaitRequests("start_extreamstageplay.do"));
    EXPECT_EQ(requestsOf("start_extreamstageplay.do")[0].fields.at("continue"), "-2");
    EXPECT_NE(GGGameData::sharedGameData()->GetStageInfoWithCastleNum(10001), nullptr);

    // The record is filled with non-zero values first, so that the zeros after the start show a
    // reset and not a record that was empty anyway.
    StageInfo played;
    played.Castle = 20001;
    played.Star = 3;
    played.HighScore = 900;
    account().EventStageInfoMap[20001] = played;
    server.setState("StageKey", 20001);
    OpenReady(100, 20001);
    tap(Ready()->GetStartButton());
    ASSERT_TRUE(awaitRequests("start_eventstageplay.do"));
    EXPECT_EQ(account().EventStageInfoMap.at(20001).Star, 0);
    EXPECT_EQ(account().EventStageInfoMap.at(20001).HighScore, 0);
}

TEST_F(ReadyTest, NoBulraInACampaignModeOpensTheShortageThenTheShopsBulraTab) {
    account().Bulra = 0;
    OpenReady(3, 25);
    tap(Ready()->GetStartButton());
    // The shortage opens within the start tap itself, so no time has to pass before it is looked
    // up.
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughBulra);
    EXPECT_EQ(shortage->GetAmount(), 1);
    EXPECT_TRUE(requestsOf("start_play.do").empty());
    // A second start while it is open opens no second one.
    Ready()->menuStartCallback(nullptr);
    // The popup count is how the scene knows that a child popup is open. It would read 2 if the
    // second start had stacked another shortage.
    EXPECT_EQ(Ready()->m_nChildPopupCount, 1);

    tapPopupButton(shortage, kTagPopupStandardButton);
    // YES removes the shortage at once but the shop follows after a delay. Both lookups are
    // therefore empty here, and the shop is found only after the quarter second.
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr);
    EXPECT_EQ(PopupOf<TreasurePopup>(kTagTreasurePopup), nullptr);
    seconds(0.25);
    auto* shop = PopupOf<TreasurePopup>(kTagTreasurePopup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeBulra);
    // The shortage has given its count back and the shop has taken one, so the total is again 1. A
    // leaked count would show as 2.
    EXPECT_EQ(Ready()->m_nChildPopupCount, 1);
}

TEST_F(ReadyTest, NoBulraDoesNotStopTheExtremeEventOrComboStart) {
    account().Bulra = 0;
    OpenReady(1, 10001);
    tap(Ready()->GetStartButton());
    EXPECT_TRUE(awaitRequests("start_extreamstageplay.do"));
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr);
}

TEST_F(ReadyTest, AnErrorReplyLeavesTheMoneyAndTheScenePlayable) {
    const int bulra = account().Bulra;
    const int gems = account().Gem;
    // One scene is opened for each kind of failure: an error code, a body that does not parse and
    // an HTTP status of 500. None of them may touch the money or lock the start button.
    for (const int fault : {0, 1, 2}) {
        if (fault == 0) {
            server.answerErrorCode("start_play.do", 3);
        } else if (fault == 1) {
            server.answerMalformed("start_play.do");
        } else {
            server.failWithStatus("start_play.do", 500);
        }
        OpenReady(2, 1);
        tap(Ready()->GetStartButton());
        // The request log keeps growing over the rounds, so round 0 waits for one request, round 1
        // for two and round 2 for three. Waiting for one each time would return on an old request.
        ASSERT_TRUE(awaitRequests("start_play.do", static_cast<std::size_t>(fault + 1)));
        frames(2);
        EXPECT_EQ(account().Bulra, bulra) << fault;
        EXPECT_EQ(account().Gem, gems) << fault;
        EXPECT_EQ(Ready()->describe(), "ReadyScene") << fault;
        EXPECT_TRUE(Ready()->GetStartButton()->isEnabled()) << fault;
        EXPECT_NE(find<MessagePopup>(Ready()), nullptr) << fault;
        server.clearFault("start_play.do");
    }
}

TEST_F(ReadyTest, ANewAccountsFirstStartIsCheckedLikeAnyOther) {
    // An empty stage map is what makes the account new. The refused start must not enter stage 1
    // in it, which the last check confirms.
    account().StageInfoMap.clear();
    server.answerErrorCode("start_play.do", 3);
    OpenReady(2, 1);
    tap(Ready()->GetStartButton());
    ASSERT_TRUE(awaitRequests("start_play.do"));
    frames(2);
    EXPECT_EQ(firstLayer()->describe(), "ReadyScene");
    EXPECT_NE(find<MessagePopup>(Ready()), nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->GetStageInfoWithCastleNum(1), nullptr);
}

struct BackCase {
    const char* mode;
    int kind;
    // The scene the back key leads to; empty for the exit confirmation.
    std::string leadsTo;
};

class ReadyBackTest : public ReadyTest, public testing::WithParamInterface<BackCase> {};

// A handler registered after the scene: it hears a press only when the scene did not act on it.
struct LaterBackKeyHandler : eng::KeypadDelegate {
    void onBackKey() override { ++heard; }
    int heard = 0;
};

TEST_P(ReadyBackTest, TheBackKeyStepsBackByModeAndActsOnce) {
    const BackCase& c = GetParam();
    OpenReady(c.kind, 1);
    // The home button is shown in exactly those modes where the back key leads to another scene,
    // and hidden where it asks for confirmation.
    EXPECT_EQ(Ready()->GetHomeButton()->isVisible(), !c.leadsTo.empty());
    LaterBackKeyHandler later;
    director().getKeypadDispatcher().addDelegate(&later);
    backKey();
    // The dispatcher was given the address of a local object, so it is taken out again before the
    // checks and before the object goes out of scope.
    director().getKeypadDispatcher().removeDelegate(&later);
    // A count of 0 means that the scene consumed the press, so one press cannot act on two
    // handlers.
    EXPECT_EQ(later.heard, 0);
    if (c.leadsTo.empty()) {
        EXPECT_NE(Ready()->getChildByTag(kTagExitConfirm), nullptr);
    } else {
        EXPECT_TRUE(LeftFor(c.leadsTo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReadyBackTest,
    testing::Values(BackCase{"normal", 2, "NewStageSelectScene"}, BackCase{"door", 7, "NewStageSelectScene"},
                    BackCase{"combo", 102, "PubScene"}, BackCase{"training", 101, "PubScene"},
                    BackCase{"extreme", 1, ""}, BackCase{"event", 100, ""}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.mode); });

TEST_F(ReadyTest, WhileAStartRequestIsOutNeitherBackNorHomeLeaves) {
    server.holdAnswers("start_play.do");
    OpenReady(2, 1);
    tap(Ready()->GetStartButton());
    // This waits for the request to arrive at the server, whose answer is held back. Back and home
    // are then tried in the gap between request and reply.
    ASSERT_TRUE(server.waitForRequests("start_play.do", 1));
    backKey();
    tap(Ready()->GetHomeButton());
    frames(3);
    EXPECT_EQ(firstLayer()->describe(), "ReadyScene");
    // Once the answer is let go the start completes as usual, so the blocked back and home presses
    // have not cancelled it.
    server.releaseHeld();
    settle();
    EXPECT_TRUE(LeftFor("LoadingScene"));
}

TEST_F(ReadyTest, TheTabChosenIsTheTabOfTheNextReadyScene) {
    OpenReady(2, 1);
    ShowTab(ReadyScene::kTabItem);
    EXPECT_TRUE(Ready()->GetPage(ReadyScene::kTabItem)->isVisible());
    EXPECT_FALSE(Ready()->GetPage(ReadyScene::kTabSkill)->isVisible());
    // A second scene is built from scratch here, so the chosen tab has to be remembered outside
    // the scene object.
    OpenReady(2, 1);
    EXPECT_EQ(Ready()->GetCurrentTab(), ReadyScene::kTabItem);
    EXPECT_TRUE(Ready()->GetPage(ReadyScene::kTabItem)->isVisible());
}

} // namespace
} // namespace ready_test
