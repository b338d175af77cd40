/*
 * Sends refresh requests to a test server and checks what the replies do to the account and the
 * top bar. ServerSceneTest points the communicator at its own server and gives both sides the same
 * key. Replies are handled while frames run, so a test first waits for the server to receive the
 * request and then steps frames. The last tests leave a request unanswered and check that the
 * watchdog drops it with one restart message.
 */
#include "SceneTestSupport.h"

#include "GameServer.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "resources/LabelTTF.h"

namespace {

constexpr int kCryptoKey = 37;

class ServerSceneTest : public SceneTest {
protected:
    // The base SetUp has to run first: it replaces the whole account, so fields set before it
    // would be lost.
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(server.start());
        server.setCryptoKey(kCryptoKey);
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
        account().UIDX = 40213;
        account().LoginKey = 7731;
        account().DBNumber = 3;
        account().CryptoKey = kCryptoKey;
    }
    void TearDown() override {
        server.stop();
        SceneTest::TearDown();
    }

    // Sends the refresh and runs frames until its reply has been handled.
    void refreshAndWait(BaseScene* scene) {
        // Taken before sending, so that refreshes received earlier in the same test don't satisfy
        // the wait below.
        const std::size_t before = server.requestCount("refresh_bulra.do");
        scene->Request_RefreshBulra();
        ASSERT_TRUE(server.waitForRequests("refresh_bulra.do", before + 1));
        ASSERT_TRUE(framesUntil([] { return !pending(); }));
    }

    static bool pending() {
        return GGHttpCommunicator::sharedHttpCommunicator()->IsPending(API_REFRESH_BULRA);
    }

    testing_support::GameServer server;
};

TEST_F(ServerSceneTest, RefreshGoesEncipheredWithTheAccountsFields) {
    ProbeScene* scene = run(ProbeScene::make(1));
    scene->Request_RefreshBulra();
    EXPECT_TRUE(pending());
    ASSERT_TRUE(server.waitForRequests("refresh_bulra.do", 1));
    const testing_support::GameServer::Request request = server.requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.enciphered);
    EXPECT_EQ(request.fields.at("uidx"), "40213");
    EXPECT_EQ(request.fields.at("loginkey"), "7731");
    EXPECT_EQ(request.fields.at("dbnumber"), "3");
    EXPECT_EQ(sentUrls.back().find("loginkey"), std::string::npos) << "the query never goes plain";
}

// The count is paid plus free, and the timer stops from twenty up: 17 + 3 = 20 leaves it at 0,
// while 19 + 0 restarts a stopped timer at 300. With 10 + 2 = 12 and 120 left, it simply runs on.
struct ReplyCase {
    const char* name;
    int paid;
    int free;
    float timerBefore;
    int count;
    // The timer after the reply; a negative value: still running from timerBefore.
    float timerAfter;
    const char* bulraLabel;
};

class RefreshReplyTest : public ServerSceneTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RefreshReplyTest, SetsTheCountAndTheTimerRule) {
    const ReplyCase& c = GetParam();
    server.setState("Bulra", c.paid);
    server.setState("FreeBulra", c.free);
    account().Bulra = 1;
    account().BulraRechargeTimer = c.timerBefore;
    ProbeScene* scene = run(ProbeScene::make(2));
    refreshAndWait(scene);

    EXPECT_EQ(account().Bulra, c.count);
    if (c.timerAfter >= 0) {
        EXPECT_FLOAT_EQ(account().BulraRechargeTimer, c.timerAfter);
        // The exact value is compared before this frame, because a running timer counts down as
        // frames pass.
        frames(1);
    } else {
        // Waiting for the reply uses up some of a kept timer, so a range is checked: from 120 it
        // must end between 110 and 120.
        EXPECT_LT(account().BulraRechargeTimer, c.timerBefore);
        EXPECT_GT(account().BulraRechargeTimer, c.timerBefore - 10);
    }
    EXPECT_EQ(scene->m_pBulraLabel->getString(), c.bulraLabel);
    EXPECT_EQ(scene->getChildByTag(kTagPopup), nullptr);
    if (account().BulraRechargeTimer <= 0) {
        EXPECT_EQ(scene->m_pRechargeLabel->getString(), "00:00");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RefreshReplyTest,
    ::testing::Values(ReplyCase{"ReachesTwentyAndStops", 17, 3, 0, 20, 0, "x20"},
                      ReplyCase{"FullStopsARunningTimer", 25, 0, 50, 25, 0, "x25"},
                      ReplyCase{"NineteenRestartsAStoppedTimer", 19, 0, 0, 19, 300, "x19"},
                      ReplyCase{"BelowTwentyKeepsARunningTimer", 10, 2, 120, 12, -1, "x12"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST_F(ServerSceneTest, ReplyOnASceneWithoutTopBarOnlyChangesTheAccount) {
    server.setState("Bulra", 4);
    server.setState("FreeBulra", 1);
    ProbeScene* battle = run(ProbeScene::make(4));
    refreshAndWait(battle);
    EXPECT_EQ(account().Bulra, 5);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, 300);
    EXPECT_EQ(battle->m_pBulraLabel, nullptr);
}

TEST_F(ServerSceneTest, AnErrorCodeOpensItsPopupAndLeavesTheAccount) {
    server.answerErrorCode("refresh_bulra.do", 100);
    account().Bulra = 6;
    // With 6 held and the timer at 0, a good reply below twenty would start it at 300; a timer
    // still at 0 shows that the error skipped that rule.
    account().BulraRechargeTimer = 0;
    ProbeScene* scene = run(ProbeScene::make(1));
    refreshAndWait(scene);
    auto* popup = dynamic_cast<MessagePopup*>(scene->getChildByTag(kTagMessagePopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetStringId(), 40010001);
    EXPECT_EQ(account().Bulra, 6);
    EXPECT_FLOAT_EQ(account().BulraRechargeTimer, 0);
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
}

TEST_F(ServerSceneTest, TimerRunningOutRefreshesOnceEndToEnd) {
    server.setState("Bulra", 19);
    server.setState("FreeBulra", 0);
    account().BulraRechargeTimer = 2.0f / 64;
    ProbeScene* scene = run(ProbeScene::make(1));
    frames(1);
    ASSERT_TRUE(server.waitForRequests("refresh_bulra.do", 1));
    ASSERT_TRUE(framesUntil([] { return account().Bulra == 19; }));
    // The reply of 19 has set the timer back to 300, so these extra frames must not send a second
    // refresh.
    frames(5);
    EXPECT_EQ(server.requestCount("refresh_bulra.do"), 1u);
    EXPECT_GT(account().BulraRechargeTimer, 299);
    EXPECT_EQ(scene->m_pBulraLabel->getString(), "x19");
}

TEST_F(ServerSceneTest, TwoPendingChecksInARowShowOneRestartMessage) {
    server.holdAnswers("refresh_bulra.do");
    ProbeScene* scene = run(ProbeScene::make(1));
    scene->Request_RefreshBulra();
    ASSERT_TRUE(server.waitForRequests("refresh_bulra.do", 1));

    seconds(3);
    EXPECT_TRUE(pending()) << "one pending check does nothing";
    EXPECT_EQ(scene->getChildByTag(kTagRestartMessage), nullptr);

    // By now a second check in a row finds the request pending, drops it and shows the message.
    // With nothing pending afterwards, the six seconds below add no other.
    seconds(3);
    EXPECT_FALSE(pending());
    EXPECT_EQ(childrenTagged(scene, kTagRestartMessage), 1);

    seconds(6);
    EXPECT_EQ(childrenTagged(scene, kTagRestartMessage), 1);
}

TEST_F(ServerSceneTest, TheTitleSceneHasNoWatchdog) {
    server.holdAnswers("refresh_bulra.do");
    ProbeScene* title = run(ProbeScene::make(0), kSceneLayerTitle);
    title->Request_RefreshBulra();
    ASSERT_TRUE(server.waitForRequests("refresh_bulra.do", 1));
    // Longer than the six seconds in which the lobby-kind scene above gives up its request.
    seconds(7);
    EXPECT_TRUE(pending());
    EXPECT_EQ(title->getChildByTag(kTagRestartMessage), nullptr);
}

TEST_F(ServerSceneTest, ADeadServerEndsInOneRestartMessage) {
    server.stop();
    ProbeScene* scene = run(ProbeScene::make(1));
    scene->Request_RefreshBulra();
    ASSERT_TRUE(framesUntil([&] { return scene->getChildByTag(kTagRestartMessage) != nullptr; }));
    EXPECT_TRUE(pending()) << "a failed reply stays pending for the watchdog";

    // The failed reply has already shown the message, so the watchdog must drop the request
    // without adding a second one.
    seconds(7);
    EXPECT_FALSE(pending());
    EXPECT_EQ(childrenTagged(scene, kTagRestartMessage), 1);
}

} // namespace
