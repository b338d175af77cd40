#pragma once

#include "platform/PlatformTypes.h"

// A platform code, in both directions: the top byte is the event (ePLAT_EVENT), the low 24
// bits its result. A code whose top byte is 0 is a request of the Java side instead, chosen by
// bits 16-23 (the low 16 bits are not read).
namespace PlatformCode {

constexpr int kEventMask = static_cast<int>(0xFF000000u);
constexpr int kResultMask = 0x00FFFFFF;
constexpr int kRequestMask = 0x00FF0000;

// Results by convention; any non-zero result finishes an event.
constexpr int kResultPending = 0;
constexpr int kResultSuccess = 1;
constexpr int kResultFailure = 2;

// Requests of the Java side.
enum Request {
    kRequestAccountLogin = 0x00010000,
    kRequestMappingAccount = 0x00020000,
    kRequestPurchaseCheck = 0x00030000,
    kRequestGoogleAchievement = 0x00040000,
    kRequestTapjoyReward = 0x00050000,
    kRequestAdcReward = 0x00060000,
    kRequestReturnToTitle = 0x00070000,
};

constexpr int Make(ePLAT_EVENT event, int result) {
    return static_cast<int>(event) | (result & kResultMask);
}
constexpr int EventOf(int code) {
    return code & kEventMask;
}
constexpr int ResultOf(int code) {
    return code & kResultMask;
}
constexpr bool IsRequest(int code) {
    return EventOf(code) == 0;
}
constexpr int RequestOf(int code) {
    return code & kRequestMask;
}

} // namespace PlatformCode
