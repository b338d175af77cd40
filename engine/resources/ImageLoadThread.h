#pragma once

#include "resources/ImageHeader.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// The worker of asynchronous texture loads: one thread, started on the first request, that
// reads image headers in the order they were asked for and hands each result to its `done`
// function on the worker thread. Requests still queued when it is destroyed are dropped.
class ImageLoadThread {
public:
    using Done = std::function<void(std::optional<PixelSize>)>;

    ImageLoadThread() = default;
    ~ImageLoadThread();
    ImageLoadThread(const ImageLoadThread&) = delete;
    ImageLoadThread& operator=(const ImageLoadThread&) = delete;

    void load(const std::string& path, Done done);
    // Blocks until every request made so far has been read and handed to its `done`.
    void waitUntilIdle();

private:
    struct Request {
        std::string path;
        Done done;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> requests_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace eng
