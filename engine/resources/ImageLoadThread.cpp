/*
 * Reads image sizes in the background, one request at a time. load() queues a request and wakes
 * run(), which calls done with the size, or with an empty optional. The mutex guards the queue and
 * both flags.
 */
#include "resources/ImageLoadThread.h"

namespace eng {

ImageLoadThread::~ImageLoadThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ImageLoadThread::load(const std::string& path, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({path, std::move(done)});
        if (!thread_.joinable()) {
            thread_ = std::thread(&ImageLoadThread::run, this);
        }
    }
    wake_.notify_one();
}

void ImageLoadThread::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return requests_.empty() && !busy_; });
}

void ImageLoadThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) {
            return;
        }
        Request request = std::move(requests_.front());
        requests_.pop_front();
        // With the request already off the queue, busy_ keeps waitUntilIdle() blocked until done
        // returns. Unlocking for the read lets load() queue more meanwhile, even from done.
        busy_ = true;
        lock.unlock();
        request.done(ImageHeader::readFileSize(request.path));
        lock.lock();
        busy_ = false;
        if (requests_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace eng
