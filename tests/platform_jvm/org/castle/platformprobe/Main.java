package org.castle.platformprobe;

import com.Platform.PlatformManager;
import java.util.List;
import org.castle.engine.GameRenderer;

// Loads the module as the app does and plays both directions of the platform bridge.
public final class Main {
    private static int passed;
    private static int failed;

    private static void checkEquals(String what, Object expected, Object actual) {
        if (expected.equals(actual)) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what + " (expected " + expected + ", got " + actual + ")");
        }
    }

    // The Java side answers on a thread of its own, as a platform service's callback does.
    private static void answerFromJavaThread(int code, String data) throws InterruptedException {
        Thread answer = new Thread(() -> PlatformManager.nativeSystemCallback(code, data));
        answer.start();
        answer.join();
    }

    public static void main(String[] args) throws InterruptedException {
        System.loadLibrary("game");
        System.loadLibrary("platform_probe");
        GameRenderer renderer = new GameRenderer();
        Probe.runBaseScene();

        checkEquals("recording queries before", "false,false", Probe.callEveryOperation());
        checkEquals("every operation reaches its Java method", List.of(
            "Initialize()", "Login(2)", "Logout()", "GetUserInfo()", "Purchase(gem_pack_1)",
            "MappingAccount(1)", "ShowSavedGameUI()", "ShowTapjoy(2)", "ShowAdpop(1)", "LoginFb()",
            "ShareFb()", "CheckOtherApp(com.example.other)", "PushState(true)", "SendAchievement(CgkI_ach)",
            "ShowAchievement()", "SendScore(board,1200)", "ShowLeaderboard(null)", "ShowAd()",
            "CheckReward()", "OpenLink(market://details?id=x)", "SetUserLv(7)", "SendTrackEvent(40233)",
            "SendTapjoyEvent(stage_clear,3)", "Progress(false)", "StartRecoding()", "StopRecording()",
            "IsRecording()", "CheckRecord()", "Pause()", "Resume()", "Destroy()", "InitKestrune()",
            "SendKestrune(1001,52000,52000)", "InitTarvolt(1001)", "CrossTarvolt(1001)", "CheckBadge()",
            "AalarmBadge(3,5)", "UIOpen(2)", "UIOpen(https://example.com/notice)"),
            PlatformManager.takeCalls());
        PlatformManager.recordingAnswer = 1;
        PlatformManager.recordableAnswer = true;
        checkEquals("recording queries read the Java answers", "true,true", Probe.callEveryOperation());
        PlatformManager.takeCalls();

        // Round trip: the module asks, Java answers from its own threads, frames hand over.
        Probe.login(2);
        Probe.getUserInfo();
        checkEquals("the listener's calls", List.of("Login(2)", "GetUserInfo()"),
                    PlatformManager.takeCalls());
        answerFromJavaThread(0x04000001, "{\"Type\":2,\"ID\":\"77\"}");
        answerFromJavaThread(0x02000001, null);
        checkEquals("nothing is handed over outside a frame", "", Probe.takeReceived());
        renderer.nativeRender();
        checkEquals("first frame: only the scene update's timer starts", "", Probe.takeReceived());
        renderer.nativeRender();
        checkEquals("second frame: the login", "0x02000001:;", Probe.takeReceived());
        renderer.nativeRender();
        checkEquals("third frame: the user info", "0x04000001:{\"Type\":2,\"ID\":\"77\"};",
                    Probe.takeReceived());
        renderer.nativeRender();
        checkEquals("then nothing", "", Probe.takeReceived());

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
