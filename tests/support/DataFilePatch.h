#pragma once

#include <string>

namespace testing_support {

// Writes "<writable>Resources/<name>", the patched copy the file lookup prefers: `text` enciphered
// as a data file with the build's key, or the bytes as they are. False when it cannot be written.
bool WritePatchedDataFile(const std::string& writable, const std::string& name, const std::string& text,
                          bool encipher = true);

// How many lines logged so far contain `fragment`.
int CountLogLines(const std::string& fragment);

} // namespace testing_support
