// The platform bridge's native callback road: an arbitrary code and data from the Java side, queued as
// the callback queues them and handed over by the frame, with a listener registered for some event so
// that answers reach a delegate as well as the bridge's own requests.
#include "FuzzEnvironment.h"

#include "platform/PlatformDelegate.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformTypes.h"

#include <iterator>
#include <string>

namespace {

class Listener : public PlatformDelegate {
public:
    void EventCallback(int code, const char* data) override {
        calls += 1;
        last = std::string(data ? data : "") + std::to_string(code);
    }
    int calls = 0;
    std::string last;
};

constexpr ePLAT_EVENT kEvents[] = {
    ePLAT_EVENT_INITIALIZE, ePLAT_EVENT_LOGIN,     ePLAT_EVENT_LOGOUT,  ePLAT_EVENT_USER_INFO,
    ePLAT_EVENT_PURCHASE,   ePLAT_EVENT_MAPPING_ACCOUNT, ePLAT_EVENT_SAVED_GAME_UI, ePLAT_EVENT_TAPJOY,
    ePLAT_EVENT_RECONNECT,  ePLAT_EVENT_LOGIN_FB,  ePLAT_EVENT_SHARE_FB, ePLAT_EVENT_ADC,
    ePLAT_EVENT_CHECK_OTHER_APP,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
        code = code << 8 | input.Byte();
    }
    const std::uint8_t registration = input.Byte();
    PlatformManager* bridge = PlatformManager::sharedPlatformManager();
    {
        Listener listener;
        bridge->AddDelegateEnvent(kEvents[registration % std::size(kEvents)], &listener);
        bridge->QueueFromJava(static_cast<int>(code), std::string(input.Rest()));
        for (int frame = 0; frame < 3; ++frame) {
            bridge->ScheduleUpdate(1.0f / 64);
        }
    }
    // Whatever a request started (a scene change, a server send) runs its course.
    fuzzing::RunFrames(2);
    return 0;
}
