/*
 * Checks how answers queued by the Java side are matched to registered listeners and handed over.
 * Listeners register through bridge calls such as Login, answer() puts a code and optional data in
 * the inbox, and handOver() plays one frame, in which the bridge empties the inbox and calls back.
 * A code is an event plus a result in its low bits, so 0x02000001 is result 1 for event
 * 0x02000000. An event has one listener at a time, and delivery frees it for the next.
 */
#include "PlatformTestSupport.h"

#include "platform/PlatformCode.h"

namespace {

using Received = std::vector<std::pair<int, std::string>>;

TEST_F(PlatformTest, AnswersFromOtherThreadsReachTheirListenersOnePerFrameLowestCodeFirst) {
    RecordingListener login, userInfo, purchase;
    bridge->Login(&login, ePLAT_LOGIN_GUEST);
    bridge->Purchase(&purchase, "gem_pack_1");
    bridge->GetUserInfo(&userInfo);

    // In reverse code order, each from its own thread.
    std::vector<std::thread> javaThreads;
    javaThreads.emplace_back([] { answer(0x08000002); });
    javaThreads.emplace_back([] { answer(0x04000001, R"({"Type":2,"ID":"77"})"); });
    javaThreads.emplace_back([] { answer(0x02000001); });
    // Joining first puts all three answers in the inbox before the first frame, so the order seen
    // below comes from the codes and not from thread timing.
    for (std::thread& thread : javaThreads) {
        thread.join();
    }
    EXPECT_TRUE(login.received.empty() && userInfo.received.empty() && purchase.received.empty())
        << "nothing is handed over outside the frame";

    handOver();
    EXPECT_EQ(login.received, (Received{{0x02000001, ""}}));
    EXPECT_TRUE(userInfo.received.empty());
    handOver();
    EXPECT_EQ(userInfo.received, (Received{{0x04000001, R"({"Type":2,"ID":"77"})"}}));
    EXPECT_TRUE(purchase.received.empty());
    handOver();
    EXPECT_EQ(purchase.received, (Received{{0x08000002, ""}}));
    // A fourth frame with nothing left to deliver: the total below must stay 3, which shows that a
    // delivered event is not repeated.
    handOver();

    EXPECT_EQ(login.received.size() + userInfo.received.size() + purchase.received.size(), 3u);
    for (const RecordingListener* listener : {&login, &userInfo, &purchase}) {
        EXPECT_EQ(listener->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    }
}

TEST_F(PlatformTest, TheInboxLosesNothingWhenManyThreadsDeliverAtOnce) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < kThreads; ++t) {
        // Answers to events nobody registered: each one leaves exactly one "dropped" line.
        javaThreads.emplace_back([] {
            for (int i = 0; i < kEach; ++i) {
                answer(0x12000001);
            }
        });
    }
    for (std::thread& thread : javaThreads) {
        thread.join();
    }
    // One frame drains the whole inbox, here 8 * 200 = 1600 answers. The limit of one per frame
    // holds for calls to listeners, not for reading the inbox.
    handOver();
    EXPECT_EQ(logLinesWith("answer 0x12000001 dropped"), kThreads * kEach);
}

TEST_F(PlatformTest, AnAnswerTheJavaSideGivesDuringTheCallWaitsForTheFrame) {
    java->raiseOnCall(kPlatformClass, "Login", 0x02000001, "", 0);
    RecordingListener listener;
    bridge->Login(&listener, ePLAT_LOGIN_GOOGLE);
    EXPECT_TRUE(listener.received.empty());
    handOver();
    EXPECT_EQ(listener.received, (Received{{0x02000001, ""}}));
}

TEST_F(PlatformTest, TheFirstListenerKeepsAnEventUntilItIsHandedOver) {
    RecordingListener first, second, third;
    bridge->ShowTapjoy(&first, 2);
    // The event is still pending for the first listener, so this registration is ignored and does
    // not replace it.
    bridge->ShowTapjoy(&second, 2);
    answer(0x0C000001, "apv");
    handOver();
    EXPECT_EQ(first.received, (Received{{0x0C000001, "apv"}}));
    EXPECT_TRUE(second.received.empty());

    // Delivery has freed the event, so a new listener can take it and the first one hears nothing
    // more.
    bridge->ShowTapjoy(&third, 2);
    answer(0x0C000002);
    handOver();
    EXPECT_EQ(third.received, (Received{{0x0C000002, ""}}));
    EXPECT_EQ(first.received.size(), 1u);
}

TEST_F(PlatformTest, AListenerMayRegisterAgainFromItsOwnCallback) {
    class Retrying : public RecordingListener {
    public:
        void EventCallback(int code, const char* data) override {
            RecordingListener::EventCallback(code, data);
            // The base call has just stored the answer, so size 1 means the first one, and the
            // second answer does not register again. The event has to be free before the callback
            // runs, or this Login would be ignored as a duplicate and the next answer would find
            // no listener.
            if (received.size() == 1) {
                PlatformManager::sharedPlatformManager()->Login(this, ePLAT_LOGIN_GUEST);
            }
        }
    } listener;
    bridge->Login(&listener, ePLAT_LOGIN_GOOGLE);
    answer(0x02000002);
    handOver();
    answer(0x02000001);
    handOver();
    EXPECT_EQ(listener.received, (Received{{0x02000002, ""}, {0x02000001, ""}}));
}

TEST_F(PlatformTest, AResultOfZeroLeavesTheEventPending) {
    RecordingListener listener;
    bridge->Login(&listener, ePLAT_LOGIN_GUEST);
    // The low bits are zero, so there is no result to hand over and the registration stays for the
    // real answer.
    answer(0x02000000);
    handOver();
    EXPECT_TRUE(listener.received.empty());
    answer(0x02000001);
    handOver();
    EXPECT_EQ(listener.received, (Received{{0x02000001, ""}}));
}

TEST_F(PlatformTest, EmptyDataKeepsWhatTheEntryAlreadyHeld) {
    RecordingListener withData, withoutData;
    bridge->ShowSavedGameUI(&withData);
    bridge->Logout(&withoutData);
    // The first answer's data stays when a later one for the same event brings none.
    answer(0x0B000002, "0101");
    // Both answers reach the same entry before a frame runs: result 1 replaces result 2, while the
    // empty data leaves "0101" in place.
    answer(0x0B000001, "");
    answer(0x03000001, "");
    handOver();
    handOver();
    EXPECT_EQ(withoutData.received, (Received{{0x03000001, ""}}));
    EXPECT_EQ(withData.received, (Received{{0x0B000001, "0101"}}));
}

TEST_F(PlatformTest, AListenerThatIsGoneIsSkippedWithALogLine) {
    auto gone = std::make_unique<RecordingListener>();
    RecordingListener staying;
    bridge->Login(gone.get(), ePLAT_LOGIN_GUEST);
    bridge->Purchase(&staying, "gem_pack_1");
    answer(0x02000001);
    answer(0x08000001, "{\"orderId\":\"x\"}");
    // The listener goes after its answer was queued but before the frame, so the hand-over must
    // not call it.
    gone.reset();

    handOver();
    EXPECT_EQ(logLinesWith("event 0x02000000 dropped, its listener is gone"), 1);
    EXPECT_EQ(staying.received, (Received{{0x08000001, "{\"orderId\":\"x\"}"}}))
        << "the next event is handed over in the same frame";
}

TEST_F(PlatformTest, AListenerGoneWhilePendingFreesItsEvent) {
    auto gone = std::make_unique<RecordingListener>();
    bridge->Purchase(gone.get(), "gem_pack_1");
    gone.reset();
    // Its answer comes late and is dropped; it no longer blocks the next purchase.
    answer(0x08000002);
    handOver();
    EXPECT_EQ(logLinesWith("answer 0x08000002 dropped"), 1);

    RecordingListener next;
    bridge->Purchase(&next, "gem_pack_2");
    answer(0x08000001);
    handOver();
    EXPECT_EQ(next.received, (Received{{0x08000001, ""}}));
}

TEST_F(PlatformTest, RemoveDelegateDropsOnlyThatListenersEvents) {
    RecordingListener removed, kept;
    bridge->Login(&removed, ePLAT_LOGIN_GUEST);
    bridge->GetUserInfo(&removed);
    bridge->Logout(&kept);
    bridge->RemoveDelegate(&removed);
    // One line for the login event and one for the user info event, written by RemoveDelegate
    // itself before a frame has run.
    EXPECT_EQ(logLinesWith("its listener is gone"), 2);

    answer(0x02000001);
    answer(0x04000001);
    answer(0x03000001);
    // One frame is enough: the two lower answers have no listener left and do not use up the
    // frame's delivery.
    handOver();
    EXPECT_TRUE(removed.received.empty());
    EXPECT_EQ(kept.received, (Received{{0x03000001, ""}}));
}

TEST_F(PlatformTest, AnAnswerNobodyRegisteredIsDropped) {
    RecordingListener listener;
    bridge->Logout(&listener);
    answer(0x10000001);
    handOver();
    EXPECT_EQ(logLinesWith("answer 0x10000001 dropped, nobody registered"), 1);
    EXPECT_TRUE(listener.received.empty());
}

TEST_F(PlatformTest, ASuccessfulInitializeMarksTheBridgeInitialised) {
    RecordingListener listener;
    bridge->Initialize(&listener);
    answer(0x01000001);
    handOver();
    EXPECT_EQ(listener.received, (Received{{0x01000001, ""}}));
    EXPECT_TRUE(bridge->IsInitialized());
}

} // namespace
