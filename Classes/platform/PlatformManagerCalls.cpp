// The calls into the Java side.
#include "platform/PlatformManager.h"

#include "base/Log.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "java/JavaSide.h"
#include "platform/WebLinkRule.h"

#include <memory>

namespace {

// JNI spelling of the class name, with slashes instead of dots. It is the same class whose native
// callback is defined in PlatformNatives.cpp, so a rename on the Java side has to be followed in
// both places.
constexpr const char* kJavaClass = "com/Platform/PlatformManager";

constexpr const char* kNoArgs = "()V";
constexpr const char* kInt = "(I)V";
constexpr const char* kBool = "(Z)V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTextInt = "(Ljava/lang/String;I)V";

// A missing text goes over as an empty string: the Java methods do not expect null.
std::string TextOf(const char* text) {
    return text ? text : "";
}

} // namespace

// The single way out to Java for the methods below, always as a static call on kJavaClass. The
// arguments must agree with the signature in number, order and type. Most callers drop the result;
// IsRecording and IsRecordable read a value from it.
eng::JavaResult PlatformManager::CallJava(const char* method, const char* signature,
                                          const std::vector<eng::JavaArg>& args) {
    return eng::JavaSide::current().callStatic(kJavaClass, method, signature, args);
}

// The pattern of the calls that expect an answer: the listener is registered under its event kind
// first, then Java is called. In this order the listener is already in place however soon the
// answer arrives.
void PlatformManager::Initialize(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_INITIALIZE, delegate);
    CallJava("Initialize", kNoArgs);
}

void PlatformManager::Login(PlatformDelegate* delegate, ePLAT_LOGIN_STATE state) {
    AddDelegateEnvent(ePLAT_EVENT_LOGIN, delegate);
    // The enum crosses as its plain number, for instance 2 for ePLAT_LOGIN_GOOGLE, so the Java
    // side depends on the values in PlatformTypes.h.
    CallJava("Login", kInt, {static_cast<int>(state)});
}

void PlatformManager::Logout(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_LOGOUT, delegate);
    CallJava("Logout", kNoArgs);
}

void PlatformManager::GetUserInfo(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_USER_INFO, delegate);
    CallJava("GetUserInfo", kNoArgs);
}

void PlatformManager::Purchase(PlatformDelegate* delegate, const char* productId) {
    AddDelegateEnvent(ePLAT_EVENT_PURCHASE, delegate);
    CallJava("Purchase", kText, {TextOf(productId)});
}

void PlatformManager::MappingAccount(PlatformDelegate* delegate, ePLAT_LOGIN_STATE state) {
    AddDelegateEnvent(ePLAT_EVENT_MAPPING_ACCOUNT, delegate);
    CallJava("MappingAccount", kInt, {static_cast<int>(state)});
}

void PlatformManager::ShowSavedGameUI(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_SAVED_GAME_UI, delegate);
    CallJava("ShowSavedGameUI", kNoArgs);
}

void PlatformManager::ShowTapjoy(PlatformDelegate* delegate, int kind) {
    AddDelegateEnvent(ePLAT_EVENT_TAPJOY, delegate);
    CallJava("ShowTapjoy", kInt, {kind});
}

void PlatformManager::ShowAdc(PlatformDelegate* delegate, int kind) {
    // The listener has to wait under the kind the answer will carry: kind 1 is answered as ADC,
    // while other kinds share the TAPJOY event with ShowTapjoy. The Java method is the same for
    // both, and gets the kind to tell them apart.
    AddDelegateEnvent(kind == 1 ? ePLAT_EVENT_ADC : ePLAT_EVENT_TAPJOY, delegate);
    CallJava("ShowAdpop", kInt, {kind});
}

void PlatformManager::ReceiveReconnect(PlatformDelegate* delegate) {
    // Nothing is requested here; the listener just waits for the Java side to report the event by
    // itself.
    AddDelegateEnvent(ePLAT_EVENT_RECONNECT, delegate);
}

void PlatformManager::LoginFb(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_LOGIN_FB, delegate);
    CallJava("LoginFb", kNoArgs);
}

void PlatformManager::ShareFb(PlatformDelegate* delegate) {
    AddDelegateEnvent(ePLAT_EVENT_SHARE_FB, delegate);
    CallJava("ShareFb", kNoArgs);
}

void PlatformManager::CheckOtherApp(PlatformDelegate* delegate, const char* packageId) {
    AddDelegateEnvent(ePLAT_EVENT_CHECK_OTHER_APP, delegate);
    CallJava("CheckOtherApp", kText, {TextOf(packageId)});
}

// Only the on/off flag crosses. No listener is registered, so the delegate passed in hears nothing
// from this call.
void PlatformManager::PushState(PlatformDelegate*, KAV_PUSH_TYPE, bool on) {
    CallJava("PushState", kBool, {on});
}

void PlatformManager::SendAchievement(const char* achievementId) {
    CallJava("SendAchievement", kText, {TextOf(achievementId)});
}

void PlatformManager::ShowAchievement() {
    CallJava("ShowAchievement", kNoArgs);
}

void PlatformManager::SendScore(const char* leaderboardId, int score) {
    CallJava("SendScore", kTextInt, {TextOf(leaderboardId), score});
}

void PlatformManager::ShowLeaderboard(const char* leaderboardId) {
    // Null is meaningful here (every leaderboard), so it is passed on as a null string.
    CallJava("ShowLeaderboard", kText, {leaderboardId});
}

void PlatformManager::ShowAd() {
    // The ad is requested only while the account's Reserve1 is non-zero; with 0 the call does
    // nothing, without a log line.
    if (GGGameData::sharedGameData()->m_AccountInfo.Reserve1 != 0) {
        CallJava("ShowAd", kNoArgs);
    }
}

void PlatformManager::CheckReward() {
    CallJava("CheckReward", kNoArgs);
}

void PlatformManager::OpenWebLink(const char* url) {
    // The check comes before the Java call, so a refused address never reaches OpenLink. The log
    // line leaves the address itself out.
    if (!WebLinkRule::IsOpenable(url)) {
        eng::Log::write(
            "PlatformManager: link not opened: only http, https and store pages of a package open");
        return;
    }
    // No TextOf is needed: IsOpenable is false for null, so the pointer is a real text here.
    CallJava("OpenLink", kText, {url});
}

void PlatformManager::SetUserLv(int level) {
    CallJava("SetUserLv", kInt, {level});
}

void PlatformManager::Save() {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    // Returning here keeps a missing manager from being sent as an empty text, which would look
    // like a save without any flags.
    if (!tutorial) {
        eng::Log::write("PlatformManager: Save skipped, the tutorial manager does not exist yet");
        return;
    }
    // The returned array is owned here and released with delete[] when the method ends. TextOf
    // copies it into a string for the call, and turns a null array into an empty text.
    const std::unique_ptr<char[]> flags(tutorial->GetClearDataString());
    CallJava("Save", kText, {TextOf(flags.get())});
}

void PlatformManager::SendTrackEvent(int event) {
    CallJava("SendTrackEvent", kInt, {event});
}

// This overload goes to another Java method than the int one, SendTapjoyEvent, with the name first
// and the value second as kTextInt demands.
void PlatformManager::SendTrackEvent(const char* name, int value) {
    CallJava("SendTapjoyEvent", kTextInt, {TextOf(name), value});
}

void PlatformManager::Progress(bool show) {
    CallJava("Progress", kBool, {show});
}

void PlatformManager::StartRecoding() {
    CallJava("StartRecoding", kNoArgs);
}

void PlatformManager::StopRecording() {
    CallJava("StopRecording", kNoArgs);
}

bool PlatformManager::IsRecording() {
    // Declared with a byte result on the Java side: read as a byte, non-zero meaning true.
    return CallJava("IsRecording", "()B").boolValue;
}

// The Java method is called CheckRecord and is declared with a boolean result, unlike the byte of
// IsRecording.
bool PlatformManager::IsRecordable() {
    return CallJava("CheckRecord", "()Z").boolValue;
}

void PlatformManager::Pause() {
    CallJava("Pause", kNoArgs);
}

void PlatformManager::Resume() {
    CallJava("Resume", kNoArgs);
}

// The Java counterpart is named Destroy, so a search for "End" on that side will not find it.
void PlatformManager::End() {
    CallJava("Destroy", kNoArgs);
}

void PlatformManager::InitKestrune() {
    CallJava("InitKestrune", kNoArgs);
}

void PlatformManager::SendKestrune(const char* userIndex, const char* score, const char*) {
    CallJava("SendKestrune", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {TextOf(userIndex), TextOf(score), TextOf(score)});
}

void PlatformManager::InitTarvolt(const char* userIndex) {
    CallJava("InitTarvolt", kText, {TextOf(userIndex)});
}

void PlatformManager::CrossTarvolt(const char* userIndex) {
    CallJava("CrossTarvolt", kText, {TextOf(userIndex)});
}

void PlatformManager::CheckBadge() {
    CallJava("CheckBadge", kNoArgs);
}

void PlatformManager::AalarmBadge(int first, int second) {
    CallJava("AalarmBadge", "(II)V", {first, second});
}

// Both UIOpen overloads call a Java method of the same name; the signature, int here and text
// below, selects which one runs.
void PlatformManager::UIOpen(PLATFORM_URL_TYPE type) {
    CallJava("UIOpen", kInt, {static_cast<int>(type)});
}

void PlatformManager::UIOpen(const char* url) {
    CallJava("UIOpen", kText, {TextOf(url)});
}
