/*
 * Checks the bridge between the game and its Java side, mostly through one table with a row per
 * call. For each row the test makes the call, compares the recorded Java call with the row, then
 * answers every listed event kind and expects the listener to hear the registered one alone. The
 * single tests after the table cover what a row cannot express: null listeners, returned values, a
 * missing Java method, and calls that depend on the shared game data or tutorial manager.
 */
#include "PlatformTestSupport.h"

#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "platform/PlatformCode.h"

#include <functional>

namespace {

using eng::JavaArg;

// Marks rows whose call registers no listener, so the test expects nothing to be received.
// PushState is such a row although it is handed the listener.
constexpr int kNoEvent = 0;

// Every kind that can be answered, to show which one a call registered.
constexpr ePLAT_EVENT kAllEvents[] = {
    ePLAT_EVENT_INITIALIZE,      ePLAT_EVENT_LOGIN,    ePLAT_EVENT_LOGOUT,
    ePLAT_EVENT_USER_INFO,       ePLAT_EVENT_PURCHASE, ePLAT_EVENT_MAPPING_ACCOUNT,
    ePLAT_EVENT_SAVED_GAME_UI,   ePLAT_EVENT_TAPJOY,   ePLAT_EVENT_RECONNECT,
    ePLAT_EVENT_LOGIN_FB,        ePLAT_EVENT_SHARE_FB, ePLAT_EVENT_ADC,
    ePLAT_EVENT_CHECK_OTHER_APP,
};

// One expected outcome. The same operation may have several rows when its argument changes the
// result: ShowAdc with kind 1 registers for ePLAT_EVENT_ADC, with kind 3 for ePLAT_EVENT_TAPJOY,
// and both go through ShowAdpop.
struct CallRow {
    const char* name;
    // Receives the test's listener as its second argument; rows for operations that take no
    // listener ignore it.
    std::function<void(PlatformManager&, PlatformDelegate*)> call;
    // Null when the operation makes no Java call.
    const char* method;
    // The JNI descriptor: "(Ljava/lang/String;I)V" takes a string and an int and returns nothing.
    // Null together with method.
    const char* signature;
    // In the order of the descriptor. A null string is not treated alike everywhere: Purchase is
    // expected to send "" for it, ShowLeaderboard to pass the null on.
    std::vector<JavaArg> args;
    // The event the listener passed in is registered for.
    int event;
};

// gtest finds this by its name and argument types and prints the row's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const CallRow& row, std::ostream* out) {
    *out << row.name;
}

using PM = PlatformManager;
using D = PlatformDelegate*;

// One row per operation reads better than the formatter's layout.
// clang-format off
const CallRow kCalls[] = {
    {"Initialize", [](PM& p, D d) { p.Initialize(d); }, "Initialize", "()V", {}, ePLAT_EVENT_INITIALIZE},
    {"Login", [](PM& p, D d) { p.Login(d, ePLAT_LOGIN_GOOGLE); }, "Login", "(I)V", {2}, ePLAT_EVENT_LOGIN},
    {"Logout", [](PM& p, D d) { p.Logout(d); }, "Logout", "()V", {}, ePLAT_EVENT_LOGOUT},
    {"GetUserInfo", [](PM& p, D d) { p.GetUserInfo(d); }, "GetUserInfo", "()V", {}, ePLAT_EVENT_USER_INFO},
    {"Purchase", [](PM& p, D d) { p.Purchase(d, "gem_pack_1"); }, "Purchase", "(Ljava/lang/String;)V",
     {"gem_pack_1"}, ePLAT_EVENT_PURCHASE},
    {"PurchaseWithoutProduct", [](PM& p, D d) { p.Purchase(d, nullptr); }, "Purchase",
     "(Ljava/lang/String;)V", {""}, ePLAT_EVENT_PURCHASE},
    {"MappingAccount", [](PM& p, D d) { p.MappingAccount(d, ePLAT_LOGIN_FACEBOOK); }, "MappingAccount", "(I)V",
     {1}, ePLAT_EVENT_MAPPING_ACCOUNT},
    {"ShowSavedGameUI", [](PM& p, D d) { p.ShowSavedGameUI(d); }, "ShowSavedGameUI", "()V", {},
     ePLAT_EVENT_SAVED_GAME_UI},
    {"ShowTapjoy", [](PM& p, D d) { p.ShowTapjoy(d, 2); }, "ShowTapjoy", "(I)V", {2}, ePLAT_EVENT_TAPJOY},
    {"ShowAdcKind1", [](PM& p, D d) { p.ShowAdc(d, 1); }, "ShowAdpop", "(I)V", {1}, ePLAT_EVENT_ADC},
    {"ShowAdcOtherKind", [](PM& p, D d) { p.ShowAdc(d, 3); }, "ShowAdpop", "(I)V", {3}, ePLAT_EVENT_TAPJOY},
    {"ReceiveReconnect", [](PM& p, D d) { p.ReceiveReconnect(d); }, nullptr, nullptr, {}, ePLAT_EVENT_RECONNECT},
    {"LoginFb", [](PM& p, D d) { p.LoginFb(d); }, "LoginFb", "()V", {}, ePLAT_EVENT_LOGIN_FB},
    {"ShareFb", [](PM& p, D d) { p.ShareFb(d); }, "ShareFb", "()V", {}, ePLAT_EVENT_SHARE_FB},
    {"CheckOtherApp", [](PM& p, D d) { p.CheckOtherApp(d, "com.example.other"); }, "CheckOtherApp",
     "(Ljava/lang/String;)V", {"com.example.other"}, ePLAT_EVENT_CHECK_OTHER_APP},
    {"PushState", [](PM& p, D d) { p.PushState(d, KAV_PUSH_ALL, true); }, "PushState", "(Z)V", {true}, kNoEvent},
    {"SendAchievement", [](PM& p, D) { p.SendAchievement("CgkI_ach"); }, "SendAchievement",
     "(Ljava/lang/String;)V", {"CgkI_ach"}, kNoEvent},
    {"ShowAchievement", [](PM& p, D) { p.ShowAchievement(); }, "ShowAchievement", "()V", {}, kNoEvent},
    {"SendScore", [](PM& p, D) { p.SendScore("board", 1200); }, "SendScore", "(Ljava/lang/String;I)V",
     {"board", 1200}, kNoEvent},
    {"ShowLeaderboard", [](PM& p, D) { p.ShowLeaderboard("board"); }, "ShowLeaderboard",
     "(Ljava/lang/String;)V", {"board"}, kNoEvent},
    {"ShowEveryLeaderboard", [](PM& p, D) { p.ShowLeaderboard(nullptr); }, "ShowLeaderboard",
     "(Ljava/lang/String;)V", {static_cast<const char*>(nullptr)}, kNoEvent},
    {"ShowAd", [](PM& p, D) { p.ShowAd(); }, "ShowAd", "()V", {}, kNoEvent},
    {"CheckReward", [](PM& p, D) { p.CheckReward(); }, "CheckReward", "()V", {}, kNoEvent},
    {"OpenWebLink", [](PM& p, D) { p.OpenWebLink("market://details?id=x"); }, "OpenLink",
     "(Ljava/lang/String;)V", {"market://details?id=x"}, kNoEvent},
    {"SetUserLv", [](PM& p, D) { p.SetUserLv(7); }, "SetUserLv", "(I)V", {7}, kNoEvent},
    {"SendTrackEvent", [](PM& p, D) { p.SendTrackEvent(40233); }, "SendTrackEvent", "(I)V", {40233}, kNoEvent},
    {"SendNamedTrackEvent", [](PM& p, D) { p.SendTrackEvent("stage_clear", 3); }, "SendTapjoyEvent",
     "(Ljava/lang/String;I)V", {"stage_clear", 3}, kNoEvent},
    {"ProgressOn", [](PM& p, D) { p.Progress(true); }, "Progress", "(Z)V", {true}, kNoEvent},
    {"ProgressOff", [](PM& p, D) { p.Progress(false); }, "Progress", "(Z)V", {false}, kNoEvent},
    {"StartRecoding", [](PM& p, D) { p.StartRecoding(); }, "StartRecoding", "()V", {}, kNoEvent},
    {"StopRecording", [](PM& p, D) { p.StopRecording(); }, "StopRecording", "()V", {}, kNoEvent},
    {"IsRecording", [](PM& p, D) { p.IsRecording(); }, "IsRecording", "()B", {}, kNoEvent},
    {"IsRecordable", [](PM& p, D) { p.IsRecordable(); }, "CheckRecord", "()Z", {}, kNoEvent},
    {"Pause", [](PM& p, D) { p.Pause(); }, "Pause", "()V", {}, kNoEvent},
    {"Resume", [](PM& p, D) { p.Resume(); }, "Resume", "()V", {}, kNoEvent},
    {"End", [](PM& p, D) { p.End(); }, "Destroy", "()V", {}, kNoEvent},
    {"InitKestrune", [](PM& p, D) { p.InitKestrune(); }, "InitKestrune", "()V", {}, kNoEvent},
    {"SendKestrune", [](PM& p, D) { p.SendKestrune("1001", "52000", "ignored"); }, "SendKestrune",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {"1001", "52000", "52000"}, kNoEvent},
    {"InitTarvolt", [](PM& p, D) { p.InitTarvolt("1001"); }, "InitTarvolt", "(Ljava/lang/String;)V", {"1001"},
     kNoEvent},
    {"CrossTarvolt", [](PM& p, D) { p.CrossTarvolt("1001"); }, "CrossTarvolt", "(Ljava/lang/String;)V",
     {"1001"}, kNoEvent},
    {"CheckBadge", [](PM& p, D) { p.CheckBadge(); }, "CheckBadge", "()V", {}, kNoEvent},
    {"AalarmBadge", [](PM& p, D) { p.AalarmBadge(3, 5); }, "AalarmBadge", "(II)V", {3, 5}, kNoEvent},
    {"UIOpenByKind", [](PM& p, D) { p.UIOpen(static_cast<PLATFORM_URL_TYPE>(2)); }, "UIOpen", "(I)V", {2},
     kNoEvent},
    {"UIOpenByUrl", [](PM& p, D) { p.UIOpen("https://example.com/notice"); }, "UIOpen", "(Ljava/lang/String;)V",
     {"https://example.com/notice"}, kNoEvent},
};
// clang-format on

class PlatformCallTableTest : public PlatformTest, public ::testing::WithParamInterface<CallRow> {};

TEST_P(PlatformCallTableTest, CallsItsJavaMethodAndRegistersOnlyItsEvent) {
    const CallRow& row = GetParam();
    RecordingListener listener;
    row.call(*bridge, &listener);

    if (row.method) {
        // Must be an ASSERT, since the next line indexes the first call. The exact count also
        // catches an operation that calls Java twice.
        ASSERT_EQ(java->calls().size(), 1u);
        const eng::JavaCall& call = java->calls()[0];
        EXPECT_EQ(call.className, kPlatformClass);
        EXPECT_EQ(call.method, row.method);
        EXPECT_EQ(call.signature, row.signature);
        EXPECT_EQ(call.args, row.args) << call.describe();
    } else {
        EXPECT_TRUE(java->calls().empty());
    }

    // Answer every kind; only the registered one may reach the listener.
    for (ePLAT_EVENT event : kAllEvents) {
        answer(PlatformCode::Make(event, PlatformCode::kResultSuccess));
    }
    // The bound is inclusive, so thirteen kinds give fourteen handovers, at least one for each
    // queued answer.
    for (std::size_t frame = 0; frame <= std::size(kAllEvents); ++frame) {
        handOver();
    }
    // The whole list is compared, so a second delivery, a foreign kind or unexpected data fails as
    // surely as a missing answer.
    std::vector<std::pair<int, std::string>> expected;
    if (row.event != kNoEvent) {
        // The kind fills the top byte and the result the low 24 bits, so OR joins them without
        // overlap.
        expected.emplace_back(row.event | PlatformCode::kResultSuccess, "");
    }
    EXPECT_EQ(listener.received, expected);
}

// The row name becomes the last part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryOperation, PlatformCallTableTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<CallRow>& info) { return info.param.name; });

// A null listener must not suppress the Java call, only the registration. ShowTapjoy, ShareFb,
// LoginFb and ShowAdc are recorded in that order, which is why ShowAdpop is looked up at index 3.
TEST_F(PlatformTest, RegisteringCallsWithoutAListenerStillCallJava) {
    bridge->ShowTapjoy(nullptr, 4);
    bridge->ShareFb(nullptr);
    bridge->LoginFb(nullptr);
    bridge->ShowAdc(nullptr, 1);

    ASSERT_EQ(java->calls().size(), 4u);
    EXPECT_EQ(java->calls()[0].method, "ShowTapjoy");
    EXPECT_EQ(java->calls()[3].method, "ShowAdpop");
    // Nothing was registered, so a listener that comes now gets the events.
    RecordingListener later;
    bridge->ShowTapjoy(&later, 1);
    // Top byte 0x0C is the kind ePLAT_EVENT_TAPJOY and the result is 1; the data string must
    // arrive along with the code.
    answer(0x0C000001, "apv");
    handOver();
    EXPECT_EQ(later.received, (std::vector<std::pair<int, std::string>>{{0x0C000001, "apv"}}));
}

// With no answer prepared both queries are false. IsRecording has the descriptor "()B" and is
// answered with the integer 1, while IsRecordable asks the Java method CheckRecord, "()Z", and
// gets a boolean.
TEST_F(PlatformTest, RecordingQueriesReturnTheJavaAnswer) {
    EXPECT_FALSE(bridge->IsRecording());
    EXPECT_FALSE(bridge->IsRecordable());
    java->answer(kPlatformClass, "IsRecording", eng::JavaResult::ofInt(1));
    java->answer(kPlatformClass, "CheckRecord", eng::JavaResult::ofBool(true));
    EXPECT_TRUE(bridge->IsRecording());
    EXPECT_TRUE(bridge->IsRecordable());
}

TEST_F(PlatformTest, AMissingJavaMethodMakesTheCallDoNothing) {
    java->setMissing(kPlatformClass, "Login");
    RecordingListener listener;
    bridge->Login(&listener, ePLAT_LOGIN_GUEST);
    // Gives an answer queued by the failed call the chance to arrive, so the empty listener below
    // means that none was made.
    handOver();

    EXPECT_TRUE(java->calls().empty());
    EXPECT_TRUE(listener.received.empty());
}

TEST_F(PlatformTest, AdvertsOnlyWhileTheAccountAllowsThem) {
    // A reference into the shared game data, so the assignments below change what ShowAd reads.
    std::uint8_t& allowed = GGGameData::sharedGameData()->m_AccountInfo.Reserve1;
    const std::uint8_t saved = allowed;
    allowed = 0;
    bridge->ShowAd();
    EXPECT_TRUE(java->calls().empty());
    allowed = 2;
    bridge->ShowAd();
    EXPECT_EQ(java->callsOf(kPlatformClass, "ShowAd").size(), 1u);
    // The game data is shared by later tests. The checks above are EXPECTs, which do not return
    // early, so a failed one still gets here.
    allowed = saved;
}

TEST_F(PlatformTest, SaveHandsTheTutorialFlagsToJava) {
    // An earlier test may have left a manager behind; the first half needs there to be none.
    TutorialManager::PurgeInstance();
    bridge->Save();
    EXPECT_TRUE(java->calls().empty()) << "no tutorial manager, nothing to save";
    EXPECT_EQ(logLinesWith("Save skipped"), 1);

    TutorialManager::GlobalInit();
    // Takes over the returned array and frees it with delete[]. It is read before Save so the two
    // strings can be compared.
    const std::unique_ptr<char[]> flags(TutorialManager::GetInstance()->GetClearDataString());
    bridge->Save();
    ASSERT_EQ(java->calls().size(), 1u);
    EXPECT_EQ(java->calls()[0].method, "Save");
    EXPECT_EQ(java->calls()[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(java->calls()[0].args, (std::vector<JavaArg>{flags.get()}));
    // Leaves no manager for the tests that follow.
    TutorialManager::PurgeInstance();
}

} // namespace
