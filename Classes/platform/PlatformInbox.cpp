/*
 * A mutex guards the record list, and taking swaps it with an empty one instead of copying
 * records.
 */
#include "platform/PlatformInbox.h"

void PlatformInbox::Push(int code, std::string data) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back({code, std::move(data)});
}

std::vector<PlatformInbox::Record> PlatformInbox::TakeAll() {
    std::vector<Record> taken;
    std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(records_);
    return taken;
}
