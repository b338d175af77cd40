/*
 * Runs one blocking libcurl transfer at a time. fetchText() and fetchFile() each fill a Sink with
 * their target and hand it to perform(), which sets up the handle, runs it, and accepts the result
 * only after checking libcurl's code, the HTTP status and the body length. open() has to come
 * first; without a handle every fetch fails. cancel() only sets a flag, which the two Sink
 * callbacks read during the transfer.
 */
#include "net/PackageDownloader.h"

#include "base/Log.h"

namespace {

bool InitialiseLibcurl() {
    // The static makes libcurl's global set-up run once per process; a failed result is
    // remembered, so later calls fail too.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return initialised == CURLE_OK;
}

} // namespace

struct PackageDownloader::Sink {
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    Progress progress;
    const std::atomic<bool>* cancelled = nullptr;
    bool oversized = false;

    // libcurl aborts the transfer when the returned count differs from the bytes offered, so
    // cancelling, an oversized text and a short fwrite() all end it here.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        const std::size_t bytes = size * count;
        if (*sink->cancelled) {
            return 0;
        }
        if (sink->text) {
            // With 1000 bytes held, 24 more still fit and 25 are refused whole.
            if (sink->text->size() + bytes > kMaxTextBytes) {
                sink->oversized = true;
                return 0;
            }
            sink->text->append(data, bytes);
            return bytes;
        }
        return std::fwrite(data, 1, bytes, sink->file);
    }

    // A non-zero return aborts. libcurl also calls this while no data arrives, so a stalled
    // transfer can be cancelled too.
    static int Notice(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        auto* sink = static_cast<Sink*>(user);
        if (*sink->cancelled) {
            return 1;
        }
        if (sink->progress) {
            sink->progress(received, total);
        }
        return 0;
    }
};

PackageDownloader::~PackageDownloader() {
    close();
}

bool PackageDownloader::open() {
    if (!curl_) {
        curl_ = InitialiseLibcurl() ? curl_easy_init() : nullptr;
    }
    return curl_ != nullptr;
}

void PackageDownloader::close() {
    if (curl_) {
        curl_easy_cleanup(curl_);
        curl_ = nullptr;
    }
}

bool PackageDownloader::fetchText(const std::string& url, std::string& text) {
    text.clear();
    Sink sink;
    sink.text = &text;
    return perform(url, sink);
}

bool PackageDownloader::fetchFile(const std::string& url, std::FILE* file, Progress progress) {
    Sink sink;
    sink.file = file;
    sink.progress = std::move(progress);
    return perform(url, sink);
}

bool PackageDownloader::perform(const std::string& url, Sink& sink) {
    lastCode_ = 0;
    lastError_.clear();
    if (!curl_ || cancelled_) {
        lastError_ = curl_ ? "cancelled" : "no transfer handle";
        return false;
    }
    sink.cancelled = &cancelled_;
    char errorText[CURL_ERROR_SIZE] = {};
    // The handle keeps its connection from the version fetch, but none of its options.
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this libcurl may use signals for time-outs, which do not mix with threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_));
    if (stallTimeout_ > 0) {
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallTimeout_));
    }
    // A text fetch blocks the main thread: a trickle that keeps the stall limit at bay must not hold
    // it for long either.
    if (sink.text && textFetchTimeout_ > 0) {
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, static_cast<long>(textFetchTimeout_));
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Sink::Write);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Sink::Notice);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &sink);

    const CURLcode result = curl_easy_perform(curl_);
    // The buffer lives on this stack frame only.
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
    if (result != CURLE_OK) {
        lastCode_ = result;
        // Cancelling and an oversized body both reach this point as general libcurl errors, so the
        // flags are asked before libcurl's own text.
        lastError_ = cancelled_       ? "cancelled"
                     : sink.oversized ? "body longer than " + std::to_string(kMaxTextBytes) + " bytes"
                     : errorText[0]   ? errorText
                                      : curl_easy_strerror(result);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    // libcurl counts a 404 as a finished transfer, and redirects are not followed, so a 302 fails
    // here as well. The body has already gone to the text or file, so the caller must discard it
    // on false.
    if (status < 200 || status > 299) {
        lastCode_ = static_cast<int>(status);
        lastError_ = "HTTP status " + std::to_string(status);
        return false;
    }
    curl_off_t announced = -1;
    curl_off_t received = 0;
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(curl_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // -1 means the server gave no length, and the check is skipped; 1000 announced with 900
    // received fails.
    if (announced >= 0 && received != announced) {
        lastCode_ = CURLE_PARTIAL_FILE;
        lastError_ = "body cut short";
        return false;
    }
    return true;
}
