/*
 * Exercises the list of unanswered requests that GGHttpCommunicator keeps by id, and what ending a
 * response does to it. AddSendAPI records an entry, a successful end removes it, and a failed one
 * leaves it for CheckRequest, which gives up when it finds requests pending twice in a row. The
 * tests build their responses by hand and pass them straight to EndResponse. The communicator is
 * one shared object, so its list and captured cookie outlive a single call and have to be cleared
 * between cases.
 */
#include "../app_popups/PopupTest.h"

#include "base/Log.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace {

// The log test relies on the parts of this URL: refresh_bulra.do must appear in the log, "data="
// and F0E1D2 must not.
const char kUrl[] = "http://127.0.0.1:1/castle/refresh_bulra.do?data=F0E1D2";

// A reply as the engine's HTTP client hands it over.
eng::RefPtr<eng::HttpResponse> MakeResponse(bool succeeded, const std::string& body,
                                            const std::string& header = std::string()) {
    eng::RefPtr<eng::HttpRequest> request(new eng::HttpRequest());
    // RefPtr takes a reference of its own, so the one from new is dropped and the pointer is left
    // as the sole owner. The response below follows the same pattern.
    request->release();
    request->setUrl(kUrl);
    eng::RefPtr<eng::HttpResponse> response(new eng::HttpResponse(request.get()));
    response->release();
    response->setSucceed(succeeded);
    // The body is stored without a terminating zero; its length comes from the vector's size.
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    response->setResponseHeader(std::vector<char>(header.begin(), header.end()));
    response->setErrorBuffer(succeeded ? "" : "HTTP status 500");
    return response;
}

class PendingRequestsTest : public PopupTest {
protected:
    GGHttpCommunicator& server() { return *GGHttpCommunicator::sharedHttpCommunicator(); }
    void Record(kHTTPSendAPI id, const std::string& url = kUrl) {
        server().AddSendAPI({id, url, nullptr, scene});
    }
};

TEST_F(PendingRequestsTest, OneEntryPerIdAndTheFirstRecordStays) {
    Record(API_GET_RANKING, "first");
    Record(API_GET_OLDRANKING, "second"); // the same id
    Record(API_REFRESH_BULRA);
    // Three records leave two entries, as the first two share an id. The later URL does not
    // replace the earlier one.
    ASSERT_EQ(server().GetPendingRequests().size(), 2u);
    EXPECT_EQ(server().GetPendingRequests().at(API_GET_RANKING).url, "first");
}

TEST_F(PendingRequestsTest, SuccessClearsTheEntryAndFailureKeepsItForTheWatchdog) {
    Record(API_REFRESH_BULRA);
    // A failed response gives "" even though it has a body, so a caller never parses the text of
    // an error reply. A null response counts as a failure too.
    EXPECT_EQ(server().EndResponse(API_REFRESH_BULRA, MakeResponse(false, "ignored").get(), false), "");
    EXPECT_TRUE(server().IsPending(API_REFRESH_BULRA));
    EXPECT_EQ(server().EndResponse(API_REFRESH_BULRA, nullptr, false), "");
    EXPECT_TRUE(server().IsPending(API_REFRESH_BULRA));

    EXPECT_EQ(server().EndResponse(API_REFRESH_BULRA, MakeResponse(true, "{\"ErrorCode\":1}").get(), false),
              "{\"ErrorCode\":1}");
    EXPECT_FALSE(server().IsPending(API_REFRESH_BULRA));

    Record(API_USE_ITEM);
    EXPECT_EQ(server().EndResponseNoProgress(API_USE_ITEM, MakeResponse(true, "x").get(), false), "x");
    EXPECT_FALSE(server().IsPending(API_USE_ITEM));
}

TEST_F(PendingRequestsTest, ClearingEmptiesTheListAsTheSceneTeardownDoes) {
    Record(API_REFRESH_BULRA);
    Record(API_USE_ITEM);
    server().ClearPendingRequests();
    EXPECT_TRUE(server().GetPendingRequests().empty());

    Record(API_REFRESH_BULRA);
    // The scene is destroyed here, so nothing after this line may call Record(), which passes the
    // scene pointer on.
    director().reset(); // the probe scene goes, and with it the pending list
    EXPECT_TRUE(server().GetPendingRequests().empty());
}

TEST_F(PendingRequestsTest, WatchdogGivesUpOnlyAtTheSecondCheckInARow) {
    // Each step: whether a request is recorded before the check, and what the check answers.
    struct Step {
        bool record;
        bool clearBefore;
        // 1 means carry on, 0 means the watchdog has given up.
        int answer;
        bool pendingAfter;
    };
    // Row 3 shows why an empty check must reset the count: without that, row 4 would be the second
    // sighting and answer 0 for a brand-new request. The last two rows show that after giving up,
    // a new request again survives its first check.
    const Step steps[] = {
        {false, false, 1, false}, // nothing pending
        {true, false, 1, true},   // first sight
        {false, true, 1, false},  // it succeeded meanwhile: the count starts again
        {true, false, 1, true},   // first sight
        {false, false, 0, false}, // still pending: give up and empty the list
        {false, false, 1, false}, {true, false, 1, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("check " + std::to_string(index++));
        if (step.clearBefore) {
            server().ClearPendingRequests();
        }
        if (step.record) {
            Record(API_REFRESH_BULRA);
        }
        EXPECT_EQ(server().CheckRequest(), step.answer);
        EXPECT_EQ(server().IsPending(API_REFRESH_BULRA), step.pendingAfter);
    }
}

TEST_F(PendingRequestsTest, FailureLogNamesTheOperationButNeverTheQuery) {
    server().EndResponse(API_REFRESH_BULRA, MakeResponse(false, "").get(), false);
    // 66 is the value of API_REFRESH_BULRA. The logged name is the last part of the path, cut
    // before the "?".
    EXPECT_TRUE(eng::Log::contains("Response Failed : refresh_bulra.do (id 66)"));
    EXPECT_TRUE(eng::Log::contains("Error Buffer : HTTP status 500"));
    EXPECT_FALSE(eng::Log::contains("F0E1D2"));
    EXPECT_FALSE(eng::Log::contains("data="));
}

TEST_F(PendingRequestsTest, CapturedCookieStaysWithinItsHeaderLine) {
    struct Case {
        std::string header;
        std::vector<std::string> lines;
    };
    // The value ends at ";" or at the line's end, so X-Other never gets into the cookie line. An
    // empty value, a header cut off inside its name and a missing header all give no line.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; Path=/\r\n", {"Cookie: sid=abc"}},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc\r\nX-Other: injected\r\n", {"Cookie: sid=abc"}},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: ", {}},
        {"HTTP/1.1 200 OK\r\nSet-Coo", {}},
        {"HTTP/1.1 200 OK\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // init drops the cookie of the previous case; otherwise the rows that expect no line would
        // still see it.
        server().init();
        server().EndResponse(API_LOGIN_KAV, MakeResponse(true, "{}", c.header).get(), true);
        EXPECT_EQ(server().GetHeaderLines(), c.lines);
    }
    server().init();
    server().EndResponse(API_LOGIN_KAV, MakeResponse(true, "{}", cases[0].header).get(), false);
    EXPECT_TRUE(server().GetHeaderLines().empty()) << "capture is off unless asked for";
}

TEST_F(PendingRequestsTest, EveryEndHidesTheSpinnerButTheNoProgressForm) {
    server().EndResponse(API_REFRESH_BULRA, nullptr, false);
    server().EndResponse(API_REFRESH_BULRA, MakeResponse(true, "{}").get(), false);
    server().EndResponseNoProgress(API_EVENT_FBSHAREREWARD, MakeResponse(true, "{}").get(), false);
    const auto calls = java->callsOf("com/Platform/PlatformManager", "Progress");
    // Three ends but two calls: a null response hides the spinner like a good one, and the
    // no-progress form makes no call. The assert also protects the indexing below, where false
    // stands for hiding.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].args.at(0).boolValue());
    EXPECT_FALSE(calls[1].args.at(0).boolValue());
}

} // namespace
