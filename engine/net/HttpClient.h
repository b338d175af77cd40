#pragma once

#include "base/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

class HttpRequest;
class HttpResponse;

// Sends requests one after another on a single worker thread (started by the first send)
// and hands each reply back on the main thread: finished replies wait in a MainThreadQueue,
// which the director's frame step empties one reply per frame, in completion order. While
// the director is paused, replies wait.
//
// Only http and https URLs are fetched, with the peer's certificate checked; redirects are
// not followed. The time-outs in force when a request is sent apply to it.
//
// Destroying a client aborts the transfer under way, stops the worker and drops every
// undelivered reply without calling its handler. The shared instance is never destroyed (its
// requests may hold targets that must not be released during static destruction); at
// process exit only its worker is stopped, the same way.
class HttpClient {
public:
    static HttpClient& getInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; the client retains it until its reply has been delivered.
    void send(HttpRequest* request);

    void setTimeoutForConnect(double seconds) { connectTimeout_ = seconds; }
    double getTimeoutForConnect() const { return connectTimeout_; }
    // The whole transfer, connection included.
    void setTimeoutForRead(double seconds) { totalTimeout_ = seconds; }
    double getTimeoutForRead() const { return totalTimeout_; }

    // Told of every request as it is sent, on the main thread (the host prints them).
    void setSendObserver(std::function<void(const HttpRequest&)> observer) {
        observer_ = std::move(observer);
    }
    // Told of every reply once its handler has run, on the main thread (the host checks what the
    // game kept of it).
    void setReplyObserver(std::function<void(const HttpRequest&, const HttpResponse&)> observer) {
        replyObserver_ = std::move(observer);
    }

    // Replies finished by the worker and not yet delivered.
    std::size_t undeliveredReplies() const { return replies_.pending(); }
    // Blocks until every request sent so far has finished its transfer (its reply then waits for
    // a frame as usual). The host runner steps frames faster than a network answers; waiting
    // before each frame makes its runs repeatable.
    void waitForTransfers();

private:
    struct Job;

    void run();
    void deliver(Job& job);
    // Aborts the transfer under way and joins the worker; later sends are dropped.
    void shutdown();

    std::function<void(const HttpRequest&)> observer_;
    std::function<void(const HttpRequest&, const HttpResponse&)> replyObserver_;
    double connectTimeout_ = 10;
    double totalTimeout_ = 30;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool transferring_ = false;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    MainThreadQueue replies_;
};

} // namespace eng
