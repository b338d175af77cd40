#pragma once

#include <mutex>
#include <string>
#include <vector>

// What the Java side sent, kept until the main thread takes it. The Java side may deliver on
// any thread; every operation is safe from any thread.
class PlatformInbox {
public:
    struct Record {
        int code = 0;
        // Empty for none.
        std::string data;
    };

    void Push(int code, std::string data);
    // Everything received so far, in arrival order; the inbox is empty afterwards.
    std::vector<Record> TakeAll();

private:
    std::mutex mutex_;
    std::vector<Record> records_;
};
