/*
 * Collects callbacks from the Java side and hands their results to listeners on the main thread.
 * QueueFromJava only stores a record; ScheduleUpdate later feeds each one to SystemCallback, which
 * runs a request or fills the event's entry, and then delivers one finished entry. A listener must
 * therefore be registered before its answer is processed, or the answer is dropped.
 */
#include "platform/PlatformManager.h"

#include "base/Log.h"
#include "java/JavaSide.h"
#include "platform/PlatformDelegate.h"

#include <algorithm>
#include <cstring>

PlatformManager::PlatformManager() = default;

PlatformManager* PlatformManager::sharedPlatformManager() {
    // The initializer runs once, so the handler is installed once, and the captured pointer stays
    // valid because the bridge is never deleted.
    static PlatformManager* const shared = [] {
        auto* bridge = new PlatformManager();
        eng::JavaSide::setEventHandler(
            [bridge](int code, const std::string& data) { bridge->QueueFromJava(code, data); });
        return bridge;
    }();
    return shared;
}

void PlatformManager::QueueFromJava(int code, std::string data) {
    inbox_.Push(code, std::move(data));
}

void PlatformManager::AddDelegateEnvent(ePLAT_EVENT event, PlatformDelegate* delegate) {
    if (delegate) {
        // emplace leaves an existing entry untouched, so a second listener for the same event is
        // not stored.
        events_.emplace(event, DelegateInfo{event, PlatformCode::kResultPending, {}, delegate});
    }
}

void PlatformManager::RemoveDelegate(PlatformDelegate* delegate) {
    for (auto it = events_.begin(); it != events_.end();) {
        if (it->second.delegate != delegate) {
            ++it;
            continue;
        }
        eng::Log::printf("PlatformManager: event 0x%08x dropped, its listener is gone",
                         static_cast<unsigned>(it->first));
        it = events_.erase(it);
    }
}

void PlatformManager::Reset() {
    initialized_ = false;
    events_.clear();
    inbox_.TakeAll();
}

void PlatformManager::SystemCallback(int code, const char* data) {
    const bool hasData = data && *data;
    // The data can be a sign-in identity, a purchase record or a receipt: only its size is logged.
    eng::Log::printf("PlatformManager: [0x%08x][%zu bytes]", static_cast<unsigned>(code),
                     hasData ? std::strlen(data) : std::size_t{0});
    if (PlatformCode::IsRequest(code)) {
        RunJavaRequest(code, hasData ? data : nullptr);
        return;
    }
    // For example, 0x02000001 looks up event 0x02000000 and stores result 1; a result of 0 leaves
    // the entry pending.
    auto found = events_.find(PlatformCode::EventOf(code));
    if (found == events_.end()) {
        eng::Log::printf("PlatformManager: answer 0x%08x dropped, nobody registered its event",
                         static_cast<unsigned>(code));
        return;
    }
    found->second.result = PlatformCode::ResultOf(code);
    if (hasData) {
        found->second.data = data;
    }
}

void PlatformManager::ScheduleUpdate(float) {
    // TakeAll returns a separate list, so a callback that arrives during this loop waits for the
    // next frame.
    for (const PlatformInbox::Record& record : inbox_.TakeAll()) {
        SystemCallback(record.code, record.data.c_str());
    }
    auto finished = std::find_if(events_.begin(), events_.end(), [](const auto& entry) {
        return entry.second.result != PlatformCode::kResultPending;
    });
    if (finished == events_.end()) {
        return;
    }
    // The entry goes first: the listener may register the same event again.
    const DelegateInfo info = finished->second;
    events_.erase(finished);
    // Set before the callback, so the listener already sees IsInitialized() as true.
    if (info.event == ePLAT_EVENT_INITIALIZE && info.result == PlatformCode::kResultSuccess) {
        initialized_ = true;
    }
    // The local copy keeps the data text valid during the call, although the entry is erased.
    info.delegate->EventCallback(info.event | info.result, info.data.c_str());
}
