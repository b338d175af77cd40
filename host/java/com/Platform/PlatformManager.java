package com.Platform;

import java.util.ArrayList;
import java.util.List;

// The app's platform class as a host without the platform services plays it: every static
// method the module calls exists with its exact signature and records the call
// ("Login(2)", "ShowLeaderboard(null)"); nothing answers by itself. Answers go back through
// nativeSystemCallback, from whichever thread the caller likes.
public final class PlatformManager {
    private static final List<String> calls = new ArrayList<>();

    // What the two recording queries answer.
    public static volatile byte recordingAnswer = 0;
    public static volatile boolean recordableAnswer = false;

    private PlatformManager() {}

    // The module's entry: an event answer (top byte the event, low 24 bits the result) or a
    // request (top byte 0), with its data or null.
    public static native void nativeSystemCallback(int code, String data);

    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized void record(String method, Object... args) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            call.append(i == 0 ? "" : ",").append(args[i]);
        }
        calls.add(call.append(')').toString());
    }

    // Operations with an event.
    public static void Initialize() { record("Initialize"); }
    public static void Login(int state) { record("Login", state); }
    public static void Logout() { record("Logout"); }
    public static void GetUserInfo() { record("GetUserInfo"); }
    public static void Purchase(String productId) { record("Purchase", productId); }
    public static void MappingAccount(int state) { record("MappingAccount", state); }
    public static void ShowSavedGameUI() { record("ShowSavedGameUI"); }
    public static void ShowTapjoy(int kind) { record("ShowTapjoy", kind); }
    public static void ShowAdpop(int kind) { record("ShowAdpop", kind); }
    public static void LoginFb() { record("LoginFb"); }
    public static void ShareFb() { record("ShareFb"); }
    public static void CheckOtherApp(String packageId) { record("CheckOtherApp", packageId); }

    // Operations without an event.
    public static void PushState(boolean on) { record("PushState", on); }
    public static void SendAchievement(String id) { record("SendAchievement", id); }
    public static void ShowAchievement() { record("ShowAchievement"); }
    public static void SendScore(String leaderboard, int score) { record("SendScore", leaderboard, score); }
    public static void ShowLeaderboard(String leaderboard) { record("ShowLeaderboard", leaderboard); }
    public static void ShowAd() { record("ShowAd"); }
    public static void CheckReward() { record("CheckReward"); }
    public static void OpenLink(String url) { record("OpenLink", url); }
    public static void SetUserLv(int level) { record("SetUserLv", level); }
    public static void Save(String flags) { record("Save", flags); }
    public static void SendTrackEvent(int event) { record("SendTrackEvent", event); }
    public static void SendTapjoyEvent(String name, int value) { record("SendTapjoyEvent", name, value); }
    public static void Progress(boolean show) { record("Progress", show); }
    public static void StartRecoding() { record("StartRecoding"); }
    public static void StopRecording() { record("StopRecording"); }
    public static byte IsRecording() { record("IsRecording"); return recordingAnswer; }
    public static boolean CheckRecord() { record("CheckRecord"); return recordableAnswer; }
    public static void Pause() { record("Pause"); }
    public static void Resume() { record("Resume"); }
    public static void Destroy() { record("Destroy"); }
    public static void InitKestrune() { record("InitKestrune"); }
    public static void SendKestrune(String user, String score, String again) {
        record("SendKestrune", user, score, again);
    }
    public static void InitTarvolt(String user) { record("InitTarvolt", user); }
    public static void CrossTarvolt(String user) { record("CrossTarvolt", user); }
    public static void CheckBadge() { record("CheckBadge"); }
    public static void AalarmBadge(int first, int second) { record("AalarmBadge", first, second); }
    public static void UIOpen(int kind) { record("UIOpen", kind); }
    public static void UIOpen(String url) { record("UIOpen", url); }
    // Answers of the module's server replies to our own requests.
    public static void SetUserInfo(String reply) { record("SetUserInfo", reply); }
    public static void PurchaseFinish(String productId, int state) { record("PurchaseFinish", productId, state); }
}
