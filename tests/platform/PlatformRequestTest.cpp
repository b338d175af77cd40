/*
 * Queues codes that are requests from the Java side, not answers to listeners, and checks what the
 * next hand-over does with them. Unknown kinds only leave a log line, while a return to title
 * replaces the running scene.
 */
#include "PlatformTestSupport.h"

#include "nodes/Scene.h"
#include "platform/PlatformCode.h"

namespace {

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
    // Forgets the Initialize call made above, so the last check sees only later ones.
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
