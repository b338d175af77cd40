#pragma once

#include <string>
#include <vector>

namespace eng {

// One line per call, to standard error and to a buffer that tests read.
class Log {
public:
    static void write(const std::string& line);
    static void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static std::vector<std::string> lines();
    static bool contains(const std::string& fragment);
    static void clear();
    // Tests silence standard error; the buffer keeps filling.
    static void setEcho(bool echo);
};

} // namespace eng
