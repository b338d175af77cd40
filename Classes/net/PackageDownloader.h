#pragma once

#include <atomic>
#include <cstdio>
#include <curl/curl.h>
#include <functional>
#include <string>

// The one libcurl transfer handle of a package update: the version file is fetched on it on the
// main thread, then the zip on the worker thread (never both at once).
//
// A transfer counts only when the server answered 2xx and the whole body came: an error page is
// never taken for a version or a zip. Only http and https are spoken, with TLS peer and host
// verification. Bounds: the connection time-out, the stall time-out (a transfer that moves no byte
// for that long fails), and for a text fetch (the version file, which blocks the main thread) a
// short time limit of its own for the whole fetch and a size limit.
class PackageDownloader {
public:
    // Called from the transfer with bytes received and expected (0 while unknown).
    using Progress = std::function<void(long long received, long long total)>;

    static constexpr unsigned kDefaultStallTimeout = 20;
    static constexpr unsigned kDefaultTextFetchTimeout = 5;
    // A version text is a few bytes; anything longer is no version file.
    static constexpr std::size_t kMaxTextBytes = 1024;

    PackageDownloader() = default;
    ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    // Creates the handle; false when libcurl cannot make one.
    bool open();
    // Releases the handle.
    void close();
    bool isOpen() const { return curl_ != nullptr; }

    // Seconds; 0 means no time-out of that kind.
    void setConnectionTimeout(unsigned seconds) { connectTimeout_ = seconds; }
    void setStallTimeout(unsigned seconds) { stallTimeout_ = seconds; }
    void setTextFetchTimeout(unsigned seconds) { textFetchTimeout_ = seconds; }

    // The body of the answer into text (cleared first); false for a body above kMaxTextBytes.
    bool fetchText(const std::string& url, std::string& text);
    // The body of the answer into file, from its current position.
    bool fetchFile(const std::string& url, std::FILE* file, Progress progress);

    // Any thread: the transfer under way, and every later one, stops at its next callback.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    // For the log after a failed fetch: libcurl's code, or the HTTP status when the transfer itself
    // worked, and a short description.
    int lastCode() const { return lastCode_; }
    const std::string& lastError() const { return lastError_; }

private:
    struct Sink;

    bool perform(const std::string& url, Sink& sink);

    CURL* curl_ = nullptr;
    unsigned connectTimeout_ = 0;
    unsigned stallTimeout_ = kDefaultStallTimeout;
    unsigned textFetchTimeout_ = kDefaultTextFetchTimeout;
    std::atomic<bool> cancelled_{false};
    int lastCode_ = 0;
    std::string lastError_;
};
