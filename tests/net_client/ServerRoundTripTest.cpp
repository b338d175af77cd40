/*
 * Sends real HTTP requests through the shared communicator to a local game server and follows each
 * reply back to its handler. The usual handler passes the response to EndResponse for the body and
 * then to CheckResponse, which fills the JSON and yields a popup when something is wrong. Replies
 * come in only while frames run, so each test sends, runs frames until the expected number of
 * replies is reached, and then looks at the results. The pending list, the spinner calls and the
 * requests seen by the server are checked alongside.
 */
#include "../app_popups/PopupTest.h"
#include "GameServer.h"

#include "app/MessagePopup.h"
#include "base/Log.h"
#include "data/JsonRead.h"
#include "net/GGEncryptManager.h"
#include "net/HttpResponse.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// A reply target: runs the test's handler and notes where and when the reply came.
class ReplyTarget : public eng::Ref {
public:
    // Thread and frame are noted before the handler runs, so they hold even for a test that
    // replaces the handler or leaves it empty.
    void OnReply(eng::HttpClient*, eng::HttpResponse* response) {
        ++calls;
        onMainThread = std::this_thread::get_id() == mainThread;
        inFrame = eng::Director::instance().getFrameCount();
        if (handle) {
            handle(response);
        }
    }
    std::function<void(eng::HttpResponse*)> handle;
    // Taken when the target is built, which SetUp does on the test's own thread. That thread is
    // the one all replies are compared with.
    std::thread::id mainThread = std::this_thread::get_id();
    int calls = 0;
    bool onMainThread = false;
    unsigned long inFrame = 0;
};

class ServerRoundTripTest : public PopupTest {
protected:
    static constexpr int kCryptoKey = 0x3C7;
    static constexpr kHTTPSendAPI kId = API_REFRESH_BULRA;

    // The server has to be started before its base URL is handed to the communicator, and the key
    // set here must equal the one RefreshUrl enciphers with, or the server could not read the
    // fields.
    void SetUp() override {
        PopupTest::SetUp();
        ASSERT_TRUE(gameServer.start());
        gameServer.setCryptoKey(kCryptoKey);
        communicator().SetBaseURL(gameServer.baseUrl());
        target = new ReplyTarget();
        // The road every reply handler follows.
        target->handle = [this](eng::HttpResponse* response) {
            body = communicator().EndResponse(kId, response, false);
            popup = communicator().CheckResponse(body, json, scene, scene);
        };
    }
    void TearDown() override {
        gameServer.stop();
        // Gives up the reference that new created in SetUp. The target is reference counted and is
        // not deleted directly.
        target->release();
        PopupTest::TearDown();
    }

    static GGHttpCommunicator& communicator() { return *GGHttpCommunicator::sharedHttpCommunicator(); }

    // The refresh query, enciphered as every sender does it.
    std::string RefreshUrl() const {
        char query[512] = {};
        std::snprintf(query, sizeof query, "refresh_bulra.do?uidx=%lu&loginkey=%d&dbnumber=%d", 90017ul, 4242,
                      3);
        // The whole URL goes into Encrypt, base and query together, and the result is what gets
        // sent.
        return GGEncryptManager::sharedEncrytManager()->Encrypt(communicator().GetBaseURL() + query,
                                                                kCryptoKey);
    }
    void SendRefresh(bool showProgress = false) {
        communicator().SendRequest(kId, RefreshUrl(), &ReplyTarget::OnReply, target, showProgress);
    }

    // Runs frames until the target has had `count` replies (a few seconds of wall time at most).
    bool FramesUntilReplies(int count) {
        // Counts replies since the target was created, not since the last call, so a second wait
        // in the same test must ask for 2. The sleeps add up to at most 1000 * 5 ms = 5 seconds,
        // and the loop ends as soon as the count is reached.
        for (int i = 0; i < 1000 && target->calls < count; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return target->calls >= count;
    }

    // Lists the flag of each Progress call made to the Java side, in order, so a test can check
    // both how often the spinner was touched and which way.
    std::vector<bool> SpinnerCalls() const {
        std::vector<bool> shown;
        for (const eng::JavaCall& call : java->callsOf("com/Platform/PlatformManager", "Progress")) {
            shown.push_back(call.args.at(0).boolValue());
        }
        return shown;
    }

    testing_support::GameServer gameServer;
    ReplyTarget* target = nullptr;
    std::string body;
    Json::Value json;
    // Written by the handler together with the body and the JSON, so it describes the latest reply
    // only. Null means that CheckResponse found nothing to show.
    MessagePopup* popup = nullptr;
};

TEST_F(ServerRoundTripTest, RefreshGoesEncipheredAndItsReplyArrivesOnTheMainThreadInAFrame) {
    gameServer.setState("Bulra", 19);
    // Noted before the send, so that the reply's frame can be shown to be strictly later.
    const unsigned long sentInFrame = director().getFrameCount();
    SendRefresh();
    EXPECT_TRUE(communicator().IsPending(kId));
    EXPECT_EQ(target->calls, 0) << "a reply never arrives within the send";

    ASSERT_TRUE(FramesUntilReplies(1));
    EXPECT_TRUE(target->onMainThread);
    EXPECT_GT(target->inFrame, sentInFrame);
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(json["Bulra"].asInt() + json["FreeBulra"].asInt(), 22);
    EXPECT_FALSE(communicator().IsPending(kId));
    // One call belongs to the send and one to the reply. Both pass false, so the spinner is told
    // to hide twice and is not shown in between.
    EXPECT_EQ(SpinnerCalls(), (std::vector<bool>{false, false})) << "the refresh keeps the spinner hidden";

    const auto requests = gameServer.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.operation, "refresh_bulra.do");
    EXPECT_TRUE(seen.enciphered);
    // The deciphered fields below contain the login key, so its absence here shows that it did not
    // travel in the clear.
    EXPECT_EQ(seen.rawQuery.find("loginkey"), std::string::npos);
    EXPECT_EQ(seen.fields, (std::map<std::string, std::string>{
                               {"uidx", "90017"}, {"loginkey", "4242"}, {"dbnumber", "3"}}));
}

TEST_F(ServerRoundTripTest, SpinnerFollowsTheFlagAndTheNoProgressFormLeavesItAlone) {
    communicator().SendRequest(API_URLINFO, gameServer.baseUrl() + "URLInfo.json", &ReplyTarget::OnReply,
                               target, true);
    EXPECT_EQ(SpinnerCalls(), std::vector<bool>{true});
    // The list must stay at the single entry of the first send, since this form makes no Progress
    // call at all.
    communicator().SendRequestNoProgress(kId, RefreshUrl(), &ReplyTarget::OnReply, target, true);
    EXPECT_EQ(SpinnerCalls(), std::vector<bool>{true});
    ASSERT_TRUE(FramesUntilReplies(2));
}

TEST_F(ServerRoundTripTest, UrlInformationNamesThisServer) {
    std::string reply;
    // Replaces the usual handler: the address list is fetched by its plain URL and parsed by the
    // test itself, without CheckResponse.
    target->handle = [&reply](eng::HttpResponse* response) {
        reply = communicator().EndResponse(API_URLINFO, response, false);
    };
    communicator().SendRequest(API_URLINFO, gameServer.baseUrl() + "URLInfo.json", &ReplyTarget::OnReply,
                               target, true);
    ASSERT_TRUE(FramesUntilReplies(1));
    Json::Value info;
    ASSERT_TRUE(JsonRead::Parse(reply.c_str(), info));
    EXPECT_EQ(JsonRead::String(info, "LiveGameURL"), gameServer.baseUrl());
    EXPECT_EQ(gameServer.requests().at(0).rawQuery, "");
}

TEST_F(ServerRoundTripTest, TwoRequestsOfOneIdBothGoButOnlyOneIsRecorded) {
    communicator().SendRequest(API_GET_RANKING, RefreshUrl(), &ReplyTarget::OnReply, target, true);
    // Both names count as one id in the pending list, which therefore holds one entry after two
    // sends. The requests themselves are not merged: the server sees 2 at the end.
    communicator().SendRequest(API_GET_OLDRANKING, RefreshUrl(), &ReplyTarget::OnReply, target, true);
    EXPECT_EQ(communicator().GetPendingRequests().size(), 1u);
    target->handle = [](eng::HttpResponse* response) {
        communicator().EndResponse(API_GET_RANKING, response, false);
    };
    ASSERT_TRUE(FramesUntilReplies(1));
    EXPECT_TRUE(communicator().GetPendingRequests().empty()) << "the first reply clears the one entry";
    ASSERT_TRUE(FramesUntilReplies(2));
    EXPECT_EQ(gameServer.requestCount("refresh_bulra.do"), 2u);
}

TEST_F(ServerRoundTripTest, ServerFaultsOpenTheirPopups) {
    struct Case {
        const char* name;
        std::function<void(testing_support::GameServer&)> fault;
        int tag;
        // Separates the two kinds of failure. A bad status or a dropped connection leaves the
        // request pending, while a reply with a body clears it even if that body is malformed or
        // carries an error code.
        bool stillPending;
    };
    const Case cases[] = {
        {"status 500", [](auto& s) { s.failWithStatus("refresh_bulra.do", 500); }, kTagRestartMessage, true},
        {"dropped connection", [](auto& s) { s.dropConnection("refresh_bulra.do"); }, kTagRestartMessage,
         true},
        {"malformed", [](auto& s) { s.answerMalformed("refresh_bulra.do"); }, kTagExitMessage, false},
        {"error code", [](auto& s) { s.answerErrorCode("refresh_bulra.do", 1202); }, kTagMessagePopup, false},
        {"fatal code", [](auto& s) { s.answerErrorCode("refresh_bulra.do", 12345, "gone"); }, kTagExitMessage,
         false},
    };
    int replies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases leave their entry behind, so each case starts from an empty list.
        communicator().ClearPendingRequests();
        c.fault(gameServer);
        // Without this, a popup left from the case before could pass for the new one.
        popup = nullptr;
        SendRefresh();
        // The target counts on through the cases, so the third case waits for a total of 3.
        ASSERT_TRUE(FramesUntilReplies(++replies));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTag(), c.tag);
        EXPECT_EQ(popup->getParent(), scene);
        EXPECT_EQ(communicator().IsPending(kId), c.stillPending);
        // Takes the popup off the scene again, so the next case opens its own on a scene without
        // it.
        popup->removeFromParent();
    }
    EXPECT_FALSE(eng::Log::contains("data=")) << "logs never carry the query";
}

TEST_F(ServerRoundTripTest, DeadServerLeadsToTheRestartMessageAndTheWatchdog) {
    // Stopping the server after SetUp keeps its address in the communicator, so the request goes
    // to a port where nobody answers.
    gameServer.stop();
    SendRefresh();
    ASSERT_TRUE(FramesUntilReplies(1));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagRestartMessage);
    EXPECT_TRUE(communicator().IsPending(kId));
    // The watchdog takes two checks: the first finds the request pending and returns 1, the second
    // gives up, returns 0 and empties the list.
    EXPECT_EQ(communicator().CheckRequest(), 1);
    EXPECT_EQ(communicator().CheckRequest(), 0);
    EXPECT_TRUE(communicator().GetPendingRequests().empty());
}

TEST_F(ServerRoundTripTest, UnansweredRequestIsGivenUpAndItsLateReplyStillHandled) {
    gameServer.holdAnswers("refresh_bulra.do");
    SendRefresh();
    // Waits until the server really holds the request. Otherwise the two checks below might run
    // before it had been sent, and the reply would not be a late one.
    ASSERT_TRUE(gameServer.waitForRequests("refresh_bulra.do", 1));
    EXPECT_EQ(communicator().CheckRequest(), 1);
    EXPECT_EQ(communicator().CheckRequest(), 0);
    EXPECT_FALSE(communicator().IsPending(kId));

    gameServer.releaseHeld();
    ASSERT_TRUE(FramesUntilReplies(1));
    // Having no pending entry does not turn the late reply into an error: it is parsed as usual
    // and opens no popup.
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(json["Bulra"].asInt(), 12);
}

TEST_F(ServerRoundTripTest, PostCarriesItsFormAndIsNeverPending) {
    target->handle = [](eng::HttpResponse* response) {
        communicator().EndResponse(API_PURCHASE_CHECK, response, false);
    };
    communicator().SendRequestPost(API_PURCHASE_CHECK, gameServer.baseUrl() + "check_billingreceipt2.do",
                                   "uidx=1&token=ABCD", &ReplyTarget::OnReply, target);
    EXPECT_TRUE(communicator().GetPendingRequests().empty());
    EXPECT_EQ(SpinnerCalls(), std::vector<bool>{true});
    EXPECT_EQ(communicator().CheckRequest(), 1);
    // A pending request would make the second check return 0. A POST is not recorded, so the
    // answer stays 1 although its reply is still outstanding.
    EXPECT_EQ(communicator().CheckRequest(), 1);
    ASSERT_TRUE(FramesUntilReplies(1));
    const auto requests = gameServer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "uidx=1&token=ABCD");
}

} // namespace
