#include "JavaTestSupport.h"
#include "java/JniEnvironment.h"

namespace {

using eng::JavaArg;
using eng::JavaResult;

constexpr const char* kBridge = "com/Platform/PlatformManager";

TEST_F(JavaSideTest, RecordsEachCallAndAnswersWhatIsScriptedForItsMethod) {
    // An answer is stored under its class and method together and is set before the call that
    // should receive it.
    java->answer(kBridge, "CheckRecord", JavaResult::ofBool(true));
    java->answer(kBridge, "GetName", JavaResult::ofText("kav"));

    auto& side = eng::JavaSide::current();
    side.callStaticVoid(kBridge, "SendScore", "(Ljava/lang/String;I)V", {"board", 1200});
    EXPECT_TRUE(side.callStaticBool(kBridge, "CheckRecord", "()Z"));
    EXPECT_EQ(side.callStaticString(kBridge, "GetName", "()Ljava/lang/String;"), "kav");
    // Unscripted methods exist and answer zero values.
    const JavaResult unscripted = side.callStatic(kBridge, "IsRecording", "()B");
    // The ok flag separates a zero answer from a call that was never made; refused calls and
    // missing methods return false here.
    EXPECT_TRUE(unscripted.ok);
    EXPECT_FALSE(unscripted.boolValue);
    EXPECT_EQ(side.callStaticInt("other/Class", "GetName", "()I"), 0) << "answers belong to one class";

    // Five entries: SendScore, CheckRecord, GetName, IsRecording and the GetName of the other
    // class. Calls without a scripted answer count too.
    ASSERT_EQ(java->calls().size(), 5u);
    const eng::JavaCall& first = java->calls()[0];
    EXPECT_EQ(first.className, kBridge);
    EXPECT_EQ(first.method, "SendScore");
    EXPECT_EQ(first.signature, "(Ljava/lang/String;I)V");
    EXPECT_EQ(first.args, (std::vector<JavaArg>{"board", 1200}));
    EXPECT_EQ(first.describe(),
              "com/Platform/PlatformManager.SendScore(Ljava/lang/String;I)V (\"board\", 1200)");
    EXPECT_EQ(java->callsOf(kBridge, "CheckRecord").size(), 1u);
}

TEST_F(JavaSideTest, PassesEveryArgumentKindIncludingANullString) {
    // One argument for each kind in the signature. 9000000000 does not fit in 32 bits, so a
    // narrowed long would show, and the explicit 64-bit type makes it a J argument instead of an
    // I. The final nullptr is a null string, which is distinct from a text.
    const std::vector<JavaArg> args{7, true, std::int64_t{9000000000}, 1.5f, "text", nullptr};
    eng::JavaSide::current().callStaticVoid(kBridge, "All", "(IZJFLjava/lang/String;Ljava/lang/String;)V",
                                            args);

    ASSERT_EQ(java->calls().size(), 1u);
    const auto& recorded = java->calls()[0].args;
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_EQ(recorded[2].longValue(), 9000000000);
    EXPECT_FALSE(recorded[4].isNullText());
    EXPECT_TRUE(recorded[5].isNullText());
    // The description marks the kinds: L after a long, f after a float, quotes around text and a
    // bare null.
    EXPECT_EQ(java->calls()[0].describe(), std::string("com/Platform/PlatformManager.All") +
                                               "(IZJFLjava/lang/String;Ljava/lang/String;)V" +
                                               " (7, true, 9000000000L, 1.5f, \"text\", null)");
}

// One call that must be refused, with a fragment of the log line that explains why.
struct RefusedCall {
    const char* signature;
    std::vector<JavaArg> args;
    const char* reason;
};

class RefusedCallTest : public JavaSideTest, public ::testing::WithParamInterface<RefusedCall> {};

// Each case must leave an empty result, no recorded call and a single log line giving the reason.
TEST_P(RefusedCallTest, MakesNoCallAndLogsOnce) {
    const RefusedCall& refused = GetParam();
    const JavaResult result =
        eng::JavaSide::current().callStatic(kBridge, "Op", refused.signature, refused.args);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.intValue, 0);
    EXPECT_TRUE(result.text.empty());
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(logLinesWith("not called"), 1);
    EXPECT_EQ(logLinesWith(refused.reason), 1);
}

// The first two cases have a wrong argument count. The next three show that kinds must match
// exactly: an int is not widened for J, and the text true is no boolean. Byte, array and Object
// parameters are refused, although a byte return type was accepted above. After the unsupported
// return types come broken signatures: a missing bracket on either side, a class name without its
// semicolon, an unknown letter, extra text after the return type and no return type.
INSTANTIATE_TEST_SUITE_P(
    Signatures, RefusedCallTest,
    ::testing::Values(RefusedCall{"(I)V", {}, "expects 1 arguments, given 0"},
                      RefusedCall{"()V", {1}, "expects 0 arguments, given 1"},
                      RefusedCall{"(Ljava/lang/String;)V", {5}, "argument 1 does not fit"},
                      RefusedCall{"(J)V", {5}, "argument 1 does not fit"},
                      RefusedCall{"(Z)V", {"true"}, "argument 1 does not fit"},
                      RefusedCall{"(B)V", {1}, "does not fit"}, RefusedCall{"([I)V", {1}, "does not fit"},
                      RefusedCall{"(Ljava/lang/Object;)V", {"x"}, "does not fit"},
                      RefusedCall{"()J", {}, "unsupported return type"},
                      RefusedCall{"()Ljava/lang/Object;", {}, "unsupported return type"},
                      RefusedCall{"(I", {1}, "malformed signature"},
                      RefusedCall{"I)V", {1}, "malformed signature"},
                      RefusedCall{"(Ljava/lang/String)V", {"x"}, "malformed signature"},
                      RefusedCall{"(X)V", {1}, "malformed signature"},
                      RefusedCall{"()VV", {}, "malformed signature"},
                      RefusedCall{"()", {}, "malformed signature"}));

// A static factory hands over a numbered object of its class; calls on it are recorded with that
// number and answered as scripted for the class; refused calls make none.
TEST_F(JavaSideTest, ObjectsAreNumberedAndTheirCallsRecorded) {
    java->answer("app/View", "count", JavaResult::ofInt(3));
    auto& side = eng::JavaSide::current();
    // Objects are numbered from 1 in order of creation. The class name is that of the class
    // called, even where the signature declares only java/lang/Object.
    const eng::JavaObject first = side.callStaticObject("app/View", "make", "()Ljava/lang/Object;");
    const eng::JavaObject second = side.callStaticObject("app/View", "make", "()Lapp/View;");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.className(), "app/View");

    // The second object is called before the first, so the recorded numbers 2 and 1 cannot come
    // from call order. Entries 0 and 1 are the static factory calls, which carry object number 0.
    second.callVoid("show", "(II)V", {1, 2});
    EXPECT_EQ(first.call("count", "()I").intValue, 3);
    ASSERT_EQ(java->calls().size(), 4u);
    EXPECT_EQ(java->calls()[0].object, 0);
    EXPECT_EQ(java->calls()[2].object, 2);
    EXPECT_EQ(java->calls()[2].args, (std::vector<JavaArg>{1, 2}));
    EXPECT_EQ(java->calls()[3].object, 1);

    // One argument where two are expected, then a factory whose signature returns an int. Both are
    // refused, so the number of recorded calls stays at 4.
    EXPECT_FALSE(first.call("show", "(II)V", {1}).ok);
    EXPECT_TRUE(side.callStaticObject("app/View", "make", "()I").isNull());
    EXPECT_EQ(logLinesWith("expects an object result, not called"), 1);
    EXPECT_EQ(java->calls().size(), 4u);

    // Marking a method missing also affects objects that already exist, and the log tells an
    // instance method from a static one.
    java->setMissing("app/View", "count");
    EXPECT_FALSE(first.call("count", "()I").ok);
    EXPECT_EQ(logLinesWith("no instance method"), 1);
    java->setMissing("app/View", "make");
    EXPECT_TRUE(side.callStaticObject("app/View", "make", "()Ljava/lang/Object;").isNull());
}

// An object kept past its Java side, and a null object, answer nothing.
TEST_F(JavaSideTest, AnObjectWithoutItsJavaSideAnswersNothing) {
    const eng::JavaObject kept =
        eng::JavaSide::current().callStaticObject("app/View", "make", "()Ljava/lang/Object;");
    eng::JavaSide::install(nullptr);
    java.reset();
    EXPECT_FALSE(kept.call("count", "()I").ok);
    EXPECT_EQ(logLinesWith("the stand-in has gone"), 1);
    // A default-constructed object never had a Java side, and its log line differs from that of
    // one whose side has gone.
    EXPECT_FALSE(eng::JavaObject().call("count", "()I").ok);
    EXPECT_EQ(logLinesWith("no object, not called"), 1);
}

TEST_F(JavaSideTest, MissingMethodAnswersEmptyWithOneLogLine) {
    // The answer is scripted first to show that marking the method missing overrides it.
    java->answer(kBridge, "GetName", JavaResult::ofText("kav"));
    java->setMissing(kBridge, "GetName");

    const JavaResult result = eng::JavaSide::current().callStatic(kBridge, "GetName", "()Ljava/lang/String;");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "");
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(logLinesWith("no static method"), 1);
}

TEST_F(JavaSideTest, RaisesScriptedEventsAfterTheirFrameCountInOrder) {
    // The last argument is the delay in frames, counted from the call that triggers the event. Two
    // events with the same delay check that ties keep the order in which they were scripted.
    java->raiseOnCall(kBridge, "Login", 0x02000001, "later", 2);
    java->raiseOnCall(kBridge, "Login", 0x04000001, "{\"Type\":2}", 2);
    java->raiseOnCall(kBridge, "Initialize", 0x01000001, "", 0);
    std::vector<int> observed;
    // The observer sees event codes independently of the handler that fills events, so the final
    // check compares a second record of the same order.
    java->setRaiseObserver([&observed](int code, const std::string&) { observed.push_back(code); });

    eng::JavaSide::current().callStaticVoid(kBridge, "Initialize", "()V");
    ASSERT_EQ(events.size(), 1u) << "no frames means during the call";
    EXPECT_EQ(events[0], std::make_pair(0x01000001, std::string()));

    eng::JavaSide::current().callStaticVoid(kBridge, "Login", "(I)V", {2});
    // With a delay of 2 the first advance must raise nothing; the second delivers both Login
    // events together.
    java->advanceFrame();
    EXPECT_EQ(events.size(), 1u);
    java->advanceFrame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], std::make_pair(0x02000001, std::string("later")));
    EXPECT_EQ(events[2], std::make_pair(0x04000001, std::string("{\"Type\":2}")));
    java->advanceFrame();
    EXPECT_EQ(events.size(), 3u) << "each call raises its events once";
    EXPECT_EQ(observed, (std::vector<int>{0x01000001, 0x02000001, 0x04000001}));
}

TEST_F(JavaSideTest, EventWithNoReceiverIsDroppedWithALogLine) {
    // Without a handler the event is discarded, not queued, and its code is logged as eight hex
    // digits.
    eng::JavaSide::setEventHandler(nullptr);
    java->raise(0x00070000, "");
    EXPECT_EQ(logLinesWith("event 0x00070000 dropped"), 1);
}

TEST_F(JavaSideTest, WithoutAVmOrAnInstalledSideTheDefaultRecordsCalls) {
    eng::JavaSide::install(nullptr);
    eng::JniEnvironment::setJavaVM(nullptr);

    auto* fallback = dynamic_cast<eng::StandInJavaSide*>(&eng::JavaSide::current());
    ASSERT_NE(fallback, nullptr);
    // The fallback may already hold calls made earlier in the process, so the test measures growth
    // instead of an absolute count.
    const std::size_t before = fallback->calls().size();
    eng::JavaSide::current().callStaticVoid(kBridge, "Pause", "()V");
    EXPECT_EQ(fallback->calls().size(), before + 1);
    EXPECT_TRUE(java->calls().empty());
}

} // namespace
