package org.castle.probe;

import java.util.Arrays;
import java.util.List;
import org.castle.engine.EngineHelper;
import org.castle.engine.GameRenderer;

// Loads the module as the app does and checks both directions of the bridge.
public final class Main {
    private static int passed;
    private static int failed;

    private static void check(String what, boolean ok) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(String what, Object expected, Object actual) {
        check(what + " (expected " + expected + ", got " + actual + ")", expected.equals(actual));
    }

    public static void main(String[] args) {
        System.loadLibrary("game");
        GameRenderer renderer = new GameRenderer();
        renderer.nativeInit(1280, 720);
        for (int i = 0; i < 3; ++i) {
            renderer.nativeRender();
        }
        renderer.nativeTouchesBegin(0, 640f, 360f);
        renderer.nativeTouchesEnd(0, 640f, 360f);
        check("the back key is handled", renderer.nativeKeyDown(4));
        check("other keys are left to Java", !renderer.nativeKeyDown(24));
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        renderer.nativeInit(1280, 720);
        renderer.nativeRender();
        checkEquals("launch asks Java nothing", List.of(), EngineHelper.takeCalls());

        System.loadLibrary("jni_probe");
        checkEquals("language number", 15, Probe.languageNumber());
        checkEquals("language queries", Arrays.asList("getCurrentLanguage", "getCurrentLanguageCode"),
                    EngineHelper.takeCalls());
        checkEquals("country number", 12, Probe.countryNumber());
        checkEquals("country query", List.of("getCurrentLocal"), EngineHelper.takeCalls());
        checkEquals("arguments of every kind", "7|true|9000000000|1.5|h\u00e9llo \ud83d\ude00|null",
                    Probe.echoAllKinds());
        check("missing class, missing method and exception are quiet", Probe.failuresAreQuiet());
        checkEquals("calls on an object handed over", "7|n=7|true|true", Probe.objectCalls());
        checkEquals("call from a native thread", "zh", Probe.languageFromNativeThread());
        checkEquals("native thread's query", List.of("getCurrentLanguage"), EngineHelper.takeCalls());

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
