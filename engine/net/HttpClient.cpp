/*
 * Carries HTTP requests from the main thread to one libcurl worker and back. A send copies the
 * request into a job and queues it under mutex_; the worker loop takes jobs from the front,
 * performs each outside the lock and posts it to replies_. Delivery then turns the finished job
 * into a response for the request's handler. The flag stopping_ ties the parts together: once set,
 * it ends the worker's wait, aborts the transfer under way and makes late deliveries do nothing.
 */
#include "net/HttpClient.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <curl/curl.h>
#include <string>
#include <vector>

namespace eng {

// Reference counts are not thread-safe, so the worker never touches the request object:
// what it sends is copied here on the main thread, and what it receives is copied into the
// response on the main thread again.
struct HttpClient::Job {
    RefPtr<HttpRequest> request;

    std::string url;
    bool post = false;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;

    bool succeeded = false;
    long code = 0;
    std::vector<char> replyBody;
    std::vector<char> replyHeader;
    std::string error;

    // On the worker: the whole transfer, blocking; gives up early once `stopping` is set.
    void perform(const std::atomic<bool>& stopping);
};

namespace {

// Rounds to whole milliseconds, so 1.5 gives 1500. Zero or less becomes 0, which libcurl reads as
// its default for the connect limit and as no limit for the whole transfer. A tiny positive value
// such as 0.0004 would round to 0 and lose its limit, hence the floor of 1.
long toMilliseconds(double seconds) {
    if (seconds <= 0) {
        return 0;
    }
    return std::max(1L, std::lround(seconds * 1000));
}

// libcurl may call this many times per transfer, so it appends. Returning anything but the full
// byte count would make libcurl fail the transfer.
size_t appendBytes(char* data, size_t size, size_t count, void* out) {
    auto* bytes = static_cast<std::vector<char>*>(out);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// A non-zero return makes curl_easy_perform give up with an error.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

} // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient* instance = [] {
        auto* client = new HttpClient();
        // The handler runs at exit, when the static is already set, so its call to getInstance
        // does not re-enter the initialisation.
        std::atexit([] { getInstance().shutdown(); });
        return client;
    }();
    return *instance;
}

HttpClient::HttpClient() {
    // libcurl's global set-up is not thread-safe; it is done once, before any worker runs,
    // and kept for the life of the process.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        Log::printf("HttpClient: libcurl set-up failed: %s", curl_easy_strerror(initialised));
    }
}

HttpClient::~HttpClient() {
    // The worker must be joined before the members go: destroying a std::thread that is still
    // joinable terminates the process.
    shutdown();
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex although it is atomic. Otherwise a waiter could test its condition,
        // miss the change and the notification, and sleep on.
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    // Joins without holding mutex_, which the worker needs to finish its round. After the join the
    // thread is no longer joinable, so a second shutdown passes straight through.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        return;
    }
    if (observer_) {
        observer_(*request);
    }
    auto job = std::make_shared<Job>();
    job->request = request;
    job->url = request->getUrl();
    job->post = request->getRequestType() == HttpRequest::Type::Post;
    job->headers = request->getHeaders();
    job->body = request->getRequestData();
    job->connectTimeoutMs = toMilliseconds(connectTimeout_);
    job->totalTimeoutMs = toMilliseconds(totalTimeout_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            // Not the URL: its query can carry login numbers.
            Log::write("HttpClient: shut down; a request was dropped");
            return;
        }
        jobs_.push_back(std::move(job));
        // The worker stays joinable until shutdown, so this starts it once. It cannot look at the
        // queue before this lock is released, and by then the job is in it.
        if (!worker_.joinable()) {
            worker_ = std::thread(&HttpClient::run, this);
        }
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over a non-empty queue: jobs not yet begun are never performed.
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Changed in the same locked step as the pop, so waitForTransfers cannot see an empty
            // queue while a job is between the two states.
            transferring_ = true;
        }
        job->perform(stopping_);
        // Handed over whole, so that the last reference (and the request's release) is the
        // main thread's, even for a transfer cut short by shutdown.
        replies_.post([this, job = std::move(job)] { deliver(*job); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared only after the reply is posted, so whoever waitForTransfers wakes already
            // finds that reply in replies_.
            transferring_ = false;
        }
        idle_.notify_all();
    }
}

void HttpClient::waitForTransfers() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !transferring_); });
}

void HttpClient::deliver(Job& job) {
    if (stopping_) {
        return;
    }
    auto* response = new HttpResponse(job.request.get());
    response->autorelease();
    response->setSucceed(job.succeeded);
    response->setResponseCode(job.code);
    // The buffers are moved out, so a job can be delivered only once.
    response->setResponseData(std::move(job.replyBody));
    response->setResponseHeader(std::move(job.replyHeader));
    response->setErrorBuffer(job.error);
    job.request->deliver(this, response);
    if (replyObserver_) {
        replyObserver_(*job.request, *response);
    }
}

// Runs without the lock and leaves its outcome in the job's own fields; each failure path leaves
// succeeded false and fills in error.
void HttpClient::Job::perform(const std::atomic<bool>& stopping) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "cannot start a transfer";
        return;
    }
    // Starts zeroed so that an untouched buffer can be told from a message after the transfer.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headerList = nullptr;
    for (const auto& line : headers) {
        headerList = curl_slist_append(headerList, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Signals would reach whichever thread; time-outs must not rely on them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &replyBody);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &replyHeader);
    // libcurl leaves the progress function uncalled unless this is switched off, and stopping
    // could then not cut a transfer short.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    if (post) {
        static const char kNoBody[] = "";
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl keeps this pointer without copying, so body must stay unchanged until the
        // transfer ends. An empty vector may give a null pointer, which would make libcurl ask a
        // read callback for the body instead.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? kNoBody : body.data());
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // A 404 still counts as CURLE_OK here, so the status is judged separately: 204 succeeds, while
    // 302 and 404 fail with "HTTP status 302" or "HTTP status 404".
    if (result != CURLE_OK) {
        error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else if (code < 200 || code >= 300) {
        error = "HTTP status " + std::to_string(code);
    } else {
        succeeded = true;
    }
    // The handle refers to this list during the transfer, so it is freed only afterwards.
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
}

} // namespace eng
