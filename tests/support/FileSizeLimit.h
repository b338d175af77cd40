#pragma once

#include <functional>

namespace testing_support {

// Runs `write` with the process's file-size limit at `bytes` (SIGXFSZ ignored), then restores it,
// so a write is cut short half-way as a full disk would cut it; the limit binds root too.
// Returns what `write` returned; false without running it when the limit cannot be set.
bool WithFileSizeLimit(unsigned long bytes, const std::function<bool()>& write);

} // namespace testing_support
