/*
 * Helpers for the resource tests: they build the start of a PNG in memory, write test files and
 * count log lines.
 */
#include "ResourceTestFiles.h"

#include "base/Log.h"

#include <fstream>

namespace resource_tests {

std::string pngHeader(int width, int height) {
    std::string out = "\x89PNG\r\n\x1a\n";
    // The length is given because a plain literal would end at its first zero byte.
    out += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int value : {width, height}) {
        // Highest byte first, as PNG stores numbers: 300 becomes 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8) {
            out += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    return out + std::string("\x08\x06\0\0\0", 5);
}

bool writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    return static_cast<bool>(out);
}

int logLinesWith(const std::string& fragment) {
    int count = 0;
    for (const std::string& line : eng::Log::lines()) {
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace resource_tests
