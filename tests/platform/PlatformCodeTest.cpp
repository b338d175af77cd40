/*
 * Pins down how a platform code packs an event kind and a result into one int, then follows such
 * codes through the bridge. The table test splits and rebuilds codes directly. The fixture tests
 * queue answers, hand them over, and check what the listener receives and what the log may show.
 */
#include "PlatformTestSupport.h"

#include "platform/PlatformCode.h"

namespace {

// For a request, event is 0 and requestKind is compared; for other codes requestKind is not looked
// at.
struct CodeRow {
    int code;
    int event;
    int result;
    bool request;
    int requestKind;
};

// 0x0C00ABCD splits into kind 0x0C000000 and result 0xABCD. The 0xFF row sets the sign bit, so the
// code is a negative int and its result must still be 1.
const CodeRow kCodes[] = {
    {0x02000001, ePLAT_EVENT_LOGIN, 1, false, 0},
    {0x12000002, ePLAT_EVENT_CHECK_OTHER_APP, 2, false, 0},
    {0x0C00ABCD, ePLAT_EVENT_TAPJOY, 0xABCD, false, 0},
    {0x11FFFFFF, ePLAT_EVENT_ADC, 0xFFFFFF, false, 0},
    {static_cast<int>(0xFF000001u), static_cast<int>(0xFF000000u), 1, false, 0},
    // Requests: the top byte is 0, bits 16-23 choose, the low 16 bits are not read.
    {0x00030000, 0, 0x030000, true, PlatformCode::kRequestPurchaseCheck},
    {0x000712AB, 0, 0x0712AB, true, PlatformCode::kRequestReturnToTitle},
};

TEST(PlatformCodeTest, KindIsTheTopByteAndResultTheLow24Bits) {
    for (const CodeRow& row : kCodes) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(PlatformCode::EventOf(row.code), row.event);
        EXPECT_EQ(PlatformCode::ResultOf(row.code), row.result);
        EXPECT_EQ(PlatformCode::IsRequest(row.code), row.request);
        if (row.request) {
            EXPECT_EQ(PlatformCode::RequestOf(row.code), row.requestKind);
        } else {
            EXPECT_EQ(PlatformCode::Make(static_cast<ePLAT_EVENT>(row.event), row.result), row.code);
        }
    }
    // A result never spills into the kind.
    EXPECT_EQ(PlatformCode::Make(ePLAT_EVENT_LOGIN, 0x01000002), 0x02000002);
}

TEST_F(PlatformTest, TheListenerGetsTheKindOrTheWholeResult) {
    RecordingListener listener;
    bridge->ShowTapjoy(&listener, 1);
    answer(0x0C00ABCD);
    handOver();
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0].first, 0x0C00ABCD);
    EXPECT_EQ(PlatformCode::EventOf(listener.received[0].first), ePLAT_EVENT_TAPJOY);
    EXPECT_EQ(PlatformCode::ResultOf(listener.received[0].first), 0xABCD);
}

// Sign-in identities, purchase records and receipts must not reach the log.
TEST_F(PlatformTest, LogsCarryTheCodeAndTheDataLengthButNeverTheData) {
    RecordingListener listener;
    bridge->GetUserInfo(&listener);
    bridge->Purchase(&listener, "gem_pack_1");
    bridge->MappingAccount(&listener, ePLAT_LOGIN_FACEBOOK);
    const std::string userInfo = R"({"Type":2,"ID":"SECRET-5511"})";
    // Three answers to registered events, five requests with top byte 0, and one kind nobody
    // registered. All but one carry the marker SECRET, so a single search covers them.
    const std::vector<std::pair<int, std::string>> sent = {
        {0x04000001, userInfo},
        {0x08000001, R"({"orderId":"SECRET-GPA.1","purchaseToken":"SECRET-tok"})"},
        {0x09000002, R"({"ErrorCode":3,"kavidx":"SECRET-99"})"},
        {0x00010000, R"({"Type":2,"AccountID":"SECRET-acc"})"},
        {0x00020000, R"({"ID":"SECRET-5511","AccountID":"SECRET-acc"})"},
        {0x00030000,
         R"({"PurchaseData":"SECRET-p","SignatureData":"SECRET-s","productid":"g","token":"SECRET-t"})"},
        {0x00040000, "SECRET-achievement"},
        {0x00050000, "150"},
        {0x7F000001, "SECRET-unregistered"},
    };
    for (const auto& [code, data] : sent) {
        answer(code, data);
    }
    for (int frame = 0; frame < 4; ++frame) {
        handOver();
    }

    ASSERT_EQ(listener.received.size(), 3u) << "the listener itself gets the data";
    EXPECT_EQ(listener.received[0].second, userInfo);
    EXPECT_EQ(logLinesWith("SECRET"), 0);
    // The one payload without the marker, so it needs its own search.
    EXPECT_EQ(logLinesWith("150"), 0);
    // The user info is 29 characters long, so the line must contain "[0x04000001][29 bytes]".
    EXPECT_EQ(logLinesWith("[0x04000001][" + std::to_string(userInfo.size()) + " bytes]"), 1);
    EXPECT_EQ(logLinesWith("[0x00050000][3 bytes]"), 1);
}

} // namespace
