// Test-only natives for org.castle.platformprobe.Probe: they drive the module's platform bridge
// as the scenes do, and stand in for a scene as its listener.
#include "app/BaseScene.h"
#include "base/Director.h"
#include "java/JniStrings.h"
#include "platform/PlatformDelegate.h"
#include "platform/PlatformManager.h"

#include <cstdio>
#include <jni.h>
#include <string>

namespace {

// Keeps what it is handed as "0x02000001:data;" entries.
class ProbeListener : public PlatformDelegate {
public:
    void EventCallback(int code, const char* data) override {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(code));
        received += std::string(hex) + ":" + data + ";";
    }

    std::string received;
};

// Lives to the end of the process, as a scene outlives the test's frames.
ProbeListener& listener() {
    static ProbeListener* const probe = new ProbeListener();
    return *probe;
}

PlatformManager& bridge() {
    return *PlatformManager::sharedPlatformManager();
}

} // namespace

extern "C" {

// A bare base scene runs, so each frame of the renderer makes the platform hand-over.
JNIEXPORT void JNICALL Java_org_castle_platformprobe_Probe_runBaseScene(JNIEnv*, jclass) {
    eng::Director::instance().runWithScene(BaseScene::scene());
}

JNIEXPORT void JNICALL Java_org_castle_platformprobe_Probe_login(JNIEnv*, jclass, jint state) {
    bridge().Login(&listener(), static_cast<ePLAT_LOGIN_STATE>(state));
}

JNIEXPORT void JNICALL Java_org_castle_platformprobe_Probe_getUserInfo(JNIEnv*, jclass) {
    bridge().GetUserInfo(&listener());
}

JNIEXPORT jstring JNICALL Java_org_castle_platformprobe_Probe_takeReceived(JNIEnv* env, jclass) {
    const std::string taken = listener().received;
    listener().received.clear();
    return eng::JniStrings::toJava(env, taken);
}

// Every operation without a listener, with sample arguments; answers the two queries as
// "recording,recordable".
JNIEXPORT jstring JNICALL Java_org_castle_platformprobe_Probe_callEveryOperation(JNIEnv* env, jclass) {
    PlatformManager& p = bridge();
    p.Initialize(nullptr);
    p.Login(nullptr, ePLAT_LOGIN_GOOGLE);
    p.Logout(nullptr);
    p.GetUserInfo(nullptr);
    p.Purchase(nullptr, "gem_pack_1");
    p.MappingAccount(nullptr, ePLAT_LOGIN_FACEBOOK);
    p.ShowSavedGameUI(nullptr);
    p.ShowTapjoy(nullptr, 2);
    p.ShowAdc(nullptr, 1);
    p.ReceiveReconnect(nullptr);
    p.LoginFb(nullptr);
    p.ShareFb(nullptr);
    p.CheckOtherApp(nullptr, "com.example.other");
    p.PushState(nullptr, KAV_PUSH_ALL, true);
    p.SendAchievement("CgkI_ach");
    p.ShowAchievement();
    p.SendScore("board", 1200);
    p.ShowLeaderboard(nullptr);
    p.ShowAd();
    p.CheckReward();
    p.OpenWebLink("market://details?id=x");
    p.SetUserLv(7);
    p.SendTrackEvent(40233);
    p.SendTrackEvent("stage_clear", 3);
    p.Progress(false);
    p.StartRecoding();
    p.StopRecording();
    const bool recording = p.IsRecording();
    const bool recordable = p.IsRecordable();
    p.Pause();
    p.Resume();
    p.End();
    p.InitKestrune();
    p.SendKestrune("1001", "52000", "");
    p.InitTarvolt("1001");
    p.CrossTarvolt("1001");
    p.CheckBadge();
    p.AalarmBadge(3, 5);
    p.UIOpen(static_cast<PLATFORM_URL_TYPE>(2));
    p.UIOpen("https://example.com/notice");
    return eng::JniStrings::toJava(env, std::string(recording ? "true" : "false") + "," +
                                            (recordable ? "true" : "false"));
}
}
