#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class HttpResponse;
}

namespace fuzzing {

// The engine as the tests run it, set up once per process: a 960 x 640 director on a fixed clock, a quiet
// log, placeholder art, a writable folder and a resource root of its own under $TMPDIR (so an input never
// reads the developer's or the CI's files), and behind that root the fixtures' enciphered tables.
void SetUpOnce();

// The resource root the inputs are written into ("Data/..." below it is where the game looks).
const std::string& ResourceRoot();
// Writes `bytes` to `path` as they are (absolute path).
void WriteFile(const std::string& path, std::string_view bytes);
// Writes `bytes` as the resource `name` (for instance "Data/ListItem_All.dat").
void WriteResource(const std::string& name, std::string_view bytes);

// A reply of status 200 carrying `body`, autoreleased.
eng::HttpResponse* Reply(std::string_view body);

// Runs whole director frames, so deferred work (popups, scene changes) happens too.
void RunFrames(int count);

// Reads bytes off the front of an input: a selector, then the rest.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() {
        if (size_ == 0) {
            return 0;
        }
        --size_;
        return *data_++;
    }
    std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace fuzzing
