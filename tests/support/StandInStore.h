#pragma once

#include "java/StandInJavaSide.h"

namespace testing_support {

// The app store as the stand-in Java side plays it for the store purchase road. A paying store answers
// Purchase with the receipt check request (a purchase record of fixed test values), then, once the module
// calls PurchaseFinish, reports the purchase paid (0x08000001); a cancelling one answers Purchase with a
// failed purchase (0x08000002); a waiting one answers nothing, and the test raises the result itself.
class StandInStore {
public:
    enum class Answer { Pays, Cancels, Waits };

    static constexpr int kPaid = 0x08000001;
    static constexpr int kFailed = 0x08000002;
    static constexpr int kReceiptCheck = 0x00030000;
    static constexpr const char* kPurchaseRecord =
        R"({"productid":"gem_550","SignatureData":"test-signature","PurchaseData":"{\"orderId\":\"T-1\"}","token":"test-token"})";

    static void Play(eng::StandInJavaSide& java, Answer answer);
};

} // namespace testing_support
