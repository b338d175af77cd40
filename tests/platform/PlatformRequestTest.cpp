#include "PlatformTestSupport.h"

#include "nodes/Scene.h"
#include "platform/PlatformCode.h"

namespace {

struct RequestRow {
    int code;
    const char* logged;
};

// The low 16 bits of a request are not read.
const RequestRow kRequests[] = {
    {0x00010000, "account login request"},          {0x00020000, "account mapping request"},
    {0x00030000, "purchase-receipt check request"}, {0x00040000, "Google achievement request"},
    {0x00050000, "offerwall reward request"},       {0x000600FF, "video reward request"},
};

TEST_F(PlatformTest, RequestsOfTheJavaSideReachTheirOperationsAtTheNextFrame) {
    RecordingListener listener;
    bridge->Login(&listener, ePLAT_LOGIN_GUEST);
    java->clearCalls();
    for (const RequestRow& row : kRequests) {
        answer(row.code, "7");
    }
    EXPECT_EQ(logLinesWith("request"), 0) << "nothing acts on the Java side's thread";

    handOver();
    for (const RequestRow& row : kRequests) {
        EXPECT_EQ(logLinesWith(std::string(row.logged) + " (1 bytes of data) is not built yet"), 1)
            << row.logged;
    }
    EXPECT_TRUE(java->calls().empty());
    handOver();
    EXPECT_TRUE(listener.received.empty()) << "a request is no answer";
}

TEST_F(PlatformTest, RequestsOutsideTheKnownKindsAreIgnored) {
    answer(0x00080000, "x");
    answer(0x00000000);
    answer(0x0000FFFF);
    handOver();
    EXPECT_EQ(logLinesWith("unknown request"), 3);
}

TEST_F(PlatformTest, ReturnToTitleBringsTheTitleUpAgainWithoutANewInitialize) {
    RecordingListener starter;
    bridge->Initialize(&starter);
    answer(0x01000001);
    handOver();
    ASSERT_TRUE(bridge->IsInitialized());
    director().runWithScene(eng::Scene::create());
    java->clearCalls();

    answer(0x00070000);
    handOver();
    frames(2);

    eng::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(running->getChildren()[0]->describe(), "TitleScene");
    EXPECT_TRUE(java->callsOf(kPlatformClass, "Initialize").empty()) << "the bridge stays initialised";
}

} // namespace
