/*
 * Lowers the soft file-size limit around one callback, then puts back both the limit and the
 * signal handler.
 */
#include "FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

bool WithFileSizeLimit(unsigned long bytes, const std::function<bool()>& write) {
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
        return false;
    }
    rlimit small = saved;
    small.rlim_cur = bytes;
    // Ignored, an over-limit write fails with an error; the signal's default action would end the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::signal(SIGXFSZ, previousHandler);
        return false;
    }
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return written;
}

} // namespace testing_support
