#pragma once

#include <string>

namespace resource_tests {

// Paths of the fixtures under tests/fixtures/engine.
inline std::string fixture(const std::string& name) {
    return std::string(FIXTURE_DIR) + "/engine/" + name;
}

// The first bytes of a PNG of the given size: enough for the header reader.
std::string pngHeader(int width, int height);
// Writes `data` to `path`; false when it cannot.
bool writeFile(const std::string& path, const std::string& data);
// The number of log lines containing `fragment`.
int logLinesWith(const std::string& fragment);

} // namespace resource_tests
