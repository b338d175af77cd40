#include "StandInStore.h"

namespace testing_support {

namespace {

const char kPlatformClass[] = "com/Platform/PlatformManager";
// A frame or so, as the store's dialogue and the Java side's callbacks take.
constexpr int kStoreFrames = 2;

} // namespace

void StandInStore::Play(eng::StandInJavaSide& java, Answer answer) {
    switch (answer) {
    case Answer::Pays:
        java.raiseOnCall(kPlatformClass, "Purchase", kReceiptCheck, kPurchaseRecord, kStoreFrames);
        java.raiseOnCall(kPlatformClass, "PurchaseFinish", kPaid, "{}", kStoreFrames);
        break;
    case Answer::Cancels:
        java.raiseOnCall(kPlatformClass, "Purchase", kFailed, "", kStoreFrames);
        break;
    case Answer::Waits:
        break;
    }
}

} // namespace testing_support
