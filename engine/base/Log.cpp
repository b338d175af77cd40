/*
 * Keeps log lines in one process-wide buffer and copies them to standard error while echo is on. A
 * single mutex guards both the buffer and the echo flag; printf only formats and leaves the
 * locking to write, since the mutex is not recursive.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// The HTTP worker and the package updater's worker log too.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::string>& buffer() {
    static std::vector<std::string> lines;
    return lines;
}
bool echoToStderr = true;
constexpr std::size_t kMaxBufferedLines = 10000;

} // namespace

void Log::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (echoToStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    auto& lines = buffer();
    // At 10000 lines the oldest 5000 go in one erase, so 5001 remain after this write and the
    // shift is not paid on every line.
    if (lines.size() >= kMaxBufferedLines) {
        lines.erase(lines.begin(), lines.begin() + kMaxBufferedLines / 2);
    }
    lines.push_back(line);
}

void Log::printf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut to fit the terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    write(text);
}

std::vector<std::string> Log::lines() {
    std::lock_guard<std::mutex> lock(logMutex());
    return buffer();
}

bool Log::contains(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(logMutex());
    for (const auto& line : buffer()) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::clear() {
    std::lock_guard<std::mutex> lock(logMutex());
    buffer().clear();
}

void Log::setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(logMutex());
    echoToStderr = echo;
}

} // namespace eng
