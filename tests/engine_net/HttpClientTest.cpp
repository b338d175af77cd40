/*
 * Runs the HTTP client against a server inside the test program and checks requests, replies,
 * failures and object lifetimes. Transfers proceed in the background, but a reply is handed to its
 * callback in a frame step on the main thread. Tests therefore wait in two ways: `waitFor` just
 * sleeps, leaving replies queued in the client, while `framesUntil` runs frames and so delivers
 * them. The /slow route holds its answer back until the fixture releases it, which keeps a
 * transfer open for as long as a test needs.
 */
#include "EngineTest.h"
#include "LocalHttpServer.h"

#include "base/Ref.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

// Built from the range and not from a C string, so zero bytes in a body survive.
std::string text(const std::vector<char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Waits (without frames) until `done` holds, for at most a few seconds.
template <class Condition> bool waitFor(Condition done) {
    // 500 rounds of 10 ms make about 5 seconds. The condition is asked once more at the end, so a
    // change during the last sleep still counts.
    for (int i = 0; i < 500 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Copies of what the callback saw, so tests can look at them after the response is gone. The code
// starts at -1 because a failed connection reports 0, and the two must stay distinct.
struct Reply {
    bool delivered = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string header;
    std::string error;
    std::string tag;
    bool onMainThread = false;
};

// Kept apart from the target and declared in the test, so it can still be read once the target is
// destroyed.
struct Probe {
    bool replied = false;
    bool destroyed = false;
};

// A reply target that notes its reply and its destruction.
class Target : public eng::Ref {
public:
    explicit Target(Probe& probe) : probe_(probe) {}
    ~Target() override { probe_.destroyed = true; }
    void onReply(HttpClient*, HttpResponse*) { probe_.replied = !probe_.destroyed; }

private:
    Probe& probe_;
};

class HttpClientTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& http = server.server();
        // The routes are set up before the server starts, and the client comes last, when there is
        // something to talk to.
        http.Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
            seenHeader = request.get_header_value("X-Test");
            response.set_header("X-Reply", "yes");
            response.set_content("world", "text/plain");
        });
        http.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            seenHeader = request.get_header_value("Content-Type");
            response.set_content(request.body, "application/octet-stream");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Tells the test that the request has arrived. The wait below ends with the release or
            // after about 5 seconds, so a forgotten release cannot block the server for good.
            slowArrived = true;
            waitFor([this] { return releaseSlow.load(); });
            response.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.start());
        client = std::make_unique<HttpClient>();
    }
    void TearDown() override {
        // Must come first: a /slow handler still waiting would otherwise hold up the stopping of
        // the server. The client goes next, while the server is still there, and the engine last.
        releaseSlow = true;
        client.reset();
        server.stop();
        EngineTest::TearDown();
    }

    // The caller gets the creation reference and has to pass it to `send` or release it. `reply`
    // is captured by reference, so it must outlive the delivery. The main thread's id is taken
    // here, when the request is made, and compared inside the callback.
    HttpRequest* request(const std::string& url, Reply& reply) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setResponseCallback(
            [&reply, main = std::this_thread::get_id()](HttpClient*, HttpResponse* response) {
                reply.delivered = true;
                reply.succeeded = response->isSucceed();
                reply.code = response->getResponseCode();
                reply.body = text(response->getResponseData());
                reply.header = text(response->getResponseHeader());
                reply.error = response->getErrorBuffer();
                reply.tag = response->getHttpRequest()->getTag();
                reply.onMainThread = std::this_thread::get_id() == main;
            });
        return request;
    }
    // Gives up the caller's reference after sending, so the pointer must not be used afterwards;
    // the client keeps the request for the transfer.
    void send(HttpRequest* request) {
        client->send(request);
        request->release();
    }
    // Runs frames until the reply is in, for at most a few seconds.
    bool framesUntil(const Reply& reply) {
        // Frames are needed because replies are delivered in them. The sleep is skipped once the
        // reply is in, and the limit is about 5 seconds plus the time of the frames.
        for (int i = 0; i < 500 && !reply.delivered; ++i) {
            frames(1);
            if (!reply.delivered) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return reply.delivered;
    }
    // A request whose reply goes to a target that only the request holds.
    void sendForTarget(const std::string& path, Probe& probe) {
        auto* target = new Target(probe);
        auto* get = new HttpRequest();
        get->setUrl(server.url(path));
        get->setResponseCallback(target, &Target::onReply);
        send(get);
        // Safe to drop only after the callback is set, as the request then holds the target. From
        // here on the target's life ends with the request.
        target->release();
    }

    testing_support::LocalHttpServer server;
    std::unique_ptr<HttpClient> client;
    // Filled in by the server's handlers, so it means something only after the reply has come.
    std::string seenHeader;
    std::atomic<bool> slowArrived{false};
    std::atomic<bool> releaseSlow{false};
};

TEST_F(HttpClientTest, GetSendsHeaderLinesAndReturnsBodyAndHeaders) {
    Reply reply;
    HttpRequest* get = request(server.url("/hello"), reply);
    get->setHeaders({"X-Test: sent"});
    get->setTag("greeting");
    send(get);
    ASSERT_TRUE(framesUntil(reply));

    EXPECT_TRUE(reply.succeeded);
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.body, "world");
    EXPECT_NE(reply.header.find("X-Reply: yes"), std::string::npos) << reply.header;
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.tag, "greeting");
    EXPECT_EQ(seenHeader, "sent");
}

TEST_F(HttpClientTest, PostSendsTheBodyBytesExactly) {
    Reply reply;
    HttpRequest* post = request(server.url("/echo"), reply);
    // The length is given because the text has a zero byte in it: 6 characters before it, the zero
    // and 3 after make 10. Without the length the string would end after 6.
    const std::string body("a=1&b=\0two", 10);
    post->setRequestType(HttpRequest::Type::Post);
    post->setRequestData(body.data(), body.size());
    send(post);
    ASSERT_TRUE(framesUntil(reply));

    EXPECT_TRUE(reply.succeeded);
    EXPECT_EQ(reply.body, body);
    // The test sets no content type, so this is what a post carries by default.
    EXPECT_EQ(seenHeader, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, FailuresAreReportedWithAnErrorText) {
    // Started and stopped again to get a URL with a port where nothing listens any more, so that
    // connecting is refused.
    testing_support::LocalHttpServer closed;
    ASSERT_TRUE(closed.start());
    const std::string refusedUrl = closed.url("/");
    closed.stop();

    // `code` is 0 where no HTTP answer came, while the 404 keeps its code and body and still
    // counts as a failure. `error` need only occur somewhere in the reported text.
    struct Case {
        const char* name;
        std::string url;
        long code;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"status 404", server.url("/missing"), 404, "not here", "404"},
        {"refused", refusedUrl, 0, "", "connect"},
        {"time-out", server.url("/slow"), 0, "", "timed out"},
        // Only http and https are fetched, whatever URL the game is given.
        {"not http", "file:///etc/hostname", 0, "", "file"},
    };
    // Short enough for /slow to time out well within the limit of `framesUntil`.
    client->setTimeoutForRead(0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply;
        send(request(c.url, reply));
        ASSERT_TRUE(framesUntil(reply));
        EXPECT_FALSE(reply.succeeded);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
    }
}

TEST_F(HttpClientTest, RepliesArriveOnlyInFrameStepsOnePerFrame) {
    Reply first, second;
    send(request(server.url("/hello"), first));
    send(request(server.url("/hello"), second));
    // Waiting without frames lets both replies arrive and stay queued; `framesUntil` would deliver
    // the first one here.
    ASSERT_TRUE(waitFor([this] { return client->undeliveredReplies() == 2; }));
    EXPECT_FALSE(first.delivered);

    // Frames still run while paused, but they must not deliver anything.
    director().pause();
    frames(3);
    EXPECT_FALSE(first.delivered);
    director().resume();

    // One frame hands out one reply, in the order of sending, so the second has to wait for the
    // next frame.
    frames(1);
    EXPECT_TRUE(first.delivered);
    EXPECT_TRUE(first.onMainThread);
    EXPECT_FALSE(second.delivered);
    frames(1);
    EXPECT_TRUE(second.delivered);
}

TEST_F(HttpClientTest, WaitingForTransfersReturnsOnceEveryReplyIsIn) {
    Reply first, second, third;
    send(request(server.url("/hello"), first));
    send(request(server.url("/missing"), second));
    send(request(server.url("/hello"), third));
    client->waitForTransfers();
    // The 404 counts too: a failed request also produces a reply.
    EXPECT_EQ(client->undeliveredReplies(), 3u);
    EXPECT_FALSE(first.delivered);
    client->waitForTransfers(); // nothing in flight: returns at once
    // Three queued replies at one per frame take exactly three frames.
    frames(3);
    EXPECT_TRUE(third.delivered);
}

TEST_F(HttpClientTest, TargetReleasedByItsOwnerStillGetsTheReplyAndGoesAfterIt) {
    Probe probe;
    sendForTarget("/hello", probe);
    ASSERT_TRUE(waitFor([this] { return client->undeliveredReplies() == 1; }));
    // The test's own reference is gone, so the queued request is what keeps the target alive. One
    // frame then calls it and lets both go.
    EXPECT_FALSE(probe.destroyed);
    frames(1);
    EXPECT_TRUE(probe.replied);
    EXPECT_TRUE(probe.destroyed);
}

TEST_F(HttpClientTest, SendObserverSeesEachRequestAsItIsSent) {
    std::vector<std::string> seen;
    client->setSendObserver([&seen](const HttpRequest& request) { seen.push_back(request.getUrl()); });
    Reply reply;
    send(request(server.url("/hello"), reply));
    // Checked without waiting or running frames, so the observer must be called within `send`
    // itself.
    EXPECT_EQ(seen, std::vector<std::string>{server.url("/hello")});
}

TEST_F(HttpClientTest, ReplyObserverSeesEachReplyAfterItsHandler) {
    Reply reply;
    bool handledFirst = false;
    long seenCode = -1;
    client->setReplyObserver([&](const HttpRequest&, const HttpResponse& response) {
        // Notes whether the callback had already run at the moment the observer was called.
        handledFirst = reply.delivered;
        seenCode = response.getResponseCode();
    });
    send(request(server.url("/hello"), reply));
    ASSERT_TRUE(framesUntil(reply));
    EXPECT_TRUE(handledFirst);
    EXPECT_EQ(seenCode, 200);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsTheTransferAndDropsTheReply) {
    Probe probe;
    sendForTarget("/slow", probe);
    // Makes sure the transfer is really open at the server before the client is destroyed.
    ASSERT_TRUE(waitFor([this] { return slowArrived.load(); }));

    client.reset();
    // Gives a wrongly kept reply the chance to show up. The target must be gone by now, as the
    // request that held it went with the client.
    frames(2);
    EXPECT_FALSE(probe.replied);
    EXPECT_TRUE(probe.destroyed);
}

// The shared client's worker is still alive when the test program ends; its exit must not
// hang or crash.
TEST_F(HttpClientTest, SharedClientDeliversThroughTheFrameStep) {
    Reply reply;
    HttpRequest* get = request(server.url("/hello"), reply);
    // Sent by hand because the `send` helper uses the fixture's own client; the release after it
    // takes over the helper's other half.
    HttpClient::getInstance().send(get);
    get->release();
    ASSERT_TRUE(framesUntil(reply));
    EXPECT_TRUE(reply.succeeded);
}

} // namespace
