#pragma once

#include "net/HttpSendAPI.h"
#include "nodes/Node.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformInbox.h"
#include "platform/PlatformTypes.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class JavaArg;
struct JavaResult;
} // namespace eng

namespace Json {
class Value;
}

class BasePopup;
class PlatformDelegate;

// The module's road to the app's Java side (static methods of com/Platform/PlatformManager) and
// back. Operations with an event register their listener first (AddDelegateEnvent) and then
// call Java; the answer comes back through the native callback into the inbox, and the frame
// hand-over (ScheduleUpdate) gives it to the listener on the main thread, one event per frame.
// A Java method that is missing makes the call do nothing. Everything but QueueFromJava runs
// on the main thread.
class PlatformManager : public eng::Node {
public:
    // One registered event.
    struct DelegateInfo {
        int event = 0;
        // 0 while pending; the low 24 bits of the Java side's answer once it came.
        int result = PlatformCode::kResultPending;
        // Empty until the Java side sends data.
        std::string data;
        // Not owned: a listener that goes away takes its entries with it (RemoveDelegate).
        PlatformDelegate* delegate = nullptr;
    };

    // Created on first use, never destroyed; receives the Java side's callbacks from then on.
    static PlatformManager* sharedPlatformManager();

    // Operations with an event (each listener may be null: then nothing is registered).
    void Initialize(PlatformDelegate* delegate);
    void Login(PlatformDelegate* delegate, ePLAT_LOGIN_STATE state);
    void Logout(PlatformDelegate* delegate);
    void GetUserInfo(PlatformDelegate* delegate);
    void Purchase(PlatformDelegate* delegate, const char* productId);
    void MappingAccount(PlatformDelegate* delegate, ePLAT_LOGIN_STATE state);
    void ShowSavedGameUI(PlatformDelegate* delegate);
    void ShowTapjoy(PlatformDelegate* delegate, int kind);
    // Kind 1 registers for ePLAT_EVENT_ADC, any other kind for ePLAT_EVENT_TAPJOY.
    void ShowAdc(PlatformDelegate* delegate, int kind);
    // Registers only: the Java side reports a reconnect of its own accord.
    void ReceiveReconnect(PlatformDelegate* delegate);
    void LoginFb(PlatformDelegate* delegate);
    void ShareFb(PlatformDelegate* delegate);
    void CheckOtherApp(PlatformDelegate* delegate, const char* packageId);

    // Operations without an event.
    // Only the flag is passed on.
    void PushState(PlatformDelegate* delegate, KAV_PUSH_TYPE type, bool on);
    void SendAchievement(const char* achievementId);
    void ShowAchievement();
    void SendScore(const char* leaderboardId, int score);
    // A null id shows every leaderboard.
    void ShowLeaderboard(const char* leaderboardId);
    // Only while the account allows adverts.
    void ShowAd();
    void CheckReward();
    // Only addresses that WebLinkRule allows reach the Java side; any other opens nothing (logged).
    void OpenWebLink(const char* url);
    void SetUserLv(int level);
    // Hands the tutorial's cleared-flags text to the platform's cloud save.
    void Save();
    void SendTrackEvent(int event);
    void SendTrackEvent(const char* name, int value);
    // The platform's busy spinner.
    void Progress(bool show);
    void StartRecoding();
    void StopRecording();
    bool IsRecording();
    bool IsRecordable();
    void Pause();
    void Resume();
    void End();
    void InitKestrune();
    // The Java side gets (userIndex, score, score): `unused` is not passed on.
    void SendKestrune(const char* userIndex, const char* score, const char* unused);
    void InitTarvolt(const char* userIndex);
    void CrossTarvolt(const char* userIndex);
    void CheckBadge();
    void AalarmBadge(int first, int second);
    void UIOpen(PLATFORM_URL_TYPE type);
    void UIOpen(const char* url);

    // Bridge core.
    // Registers `delegate` for `event` unless the event is registered already (pending, or
    // finished and not yet handed over): the first listener keeps the event. A null listener
    // is ignored.
    void AddDelegateEnvent(ePLAT_EVENT event, PlatformDelegate* delegate);
    // Drops every registration of `delegate` (with a log line each), so a later answer for
    // them is dropped as unregistered and the events are free for new listeners. Every
    // PlatformDelegate does this when it is destroyed.
    void RemoveDelegate(PlatformDelegate* delegate);
    // An answer or request of the Java side, on the main thread. A request (top byte 0) is
    // carried out at once; an answer stores its result (and its data, when non-empty) in the
    // event's entry, or is dropped when nobody registered the event. `data` may be null.
    void SystemCallback(int code, const char* data);
    // Once per frame, first thing: carries out what the inbox holds, then hands at most one
    // finished event to its listener, lowest event code first.
    void ScheduleUpdate(float dt);
    // From any thread: keeps a callback of the Java side for the next hand-over.
    void QueueFromJava(int code, std::string data);

    // True once the Initialize event was handed over with success.
    bool IsInitialized() const { return initialized_; }
    // Back to a freshly loaded bridge: not initialised, no registration, nothing received waiting.
    void Reset();

    // Requests of the Java side (data may be null), each sent once as its game-server operation; the
    // replies go back to the Java side, the event map, the achievements or the account.
    void Request_AccountLogin(const char* data);
    void Request_MappingAccount(const char* data);
    void Request_PurchaseCheck(const char* data);
    void Request_CompleteGoogleAchivement(const char* data);
    void Request_TapjoyReward(const char* data);
    void Request_AdcReward(const char* data);
    void Response_AccountLogin(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_MappingAccount(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_PurchaseCheck(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_CompleteGoogleAchivement(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_TapjoyReward(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_AdcReward(eng::HttpClient* sender, eng::HttpResponse* response);

private:
    PlatformManager();

    void RunJavaRequest(int code, const char* data);
    // A popup of a request or reply, at (480, 320) and z-order 63: on the open shop popup (tag 103) of the
    // first scene that has one, or on the first scene of kind other than -1; discarded when there is none.
    static void PlaceOnShop(BasePopup* popup);
    static void PlaceOnFirstScene(BasePopup* popup);
    // Ends the request and checks its reply; false when it carried an error, whose popup `placeError`
    // has placed (or discarded).
    static bool CheckedReply(kHTTPSendAPI id, eng::HttpResponse* response, void (*placeError)(BasePopup*),
                             Json::Value& reply);
    // The reward replies: an error goes on the open shop, a success lights the mailbox.
    void HandleRewardReply(kHTTPSendAPI id, eng::HttpResponse* response);
    void ReturnToTitle();
    // Calls a static method of the Java class; an empty result when it is missing.
    eng::JavaResult CallJava(const char* method, const char* signature,
                             const std::vector<eng::JavaArg>& args = {});

    bool initialized_ = false;
    std::map<int, DelegateInfo> events_;
    PlatformInbox inbox_;
};
