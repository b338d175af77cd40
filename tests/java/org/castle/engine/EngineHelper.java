package org.castle.engine;

import java.util.ArrayList;
import java.util.List;

// The engine's utility class as a device with Chinese (Taiwan) set in Saudi Arabia would answer.
public final class EngineHelper {
    private static final List<String> calls = new ArrayList<>();

    private EngineHelper() {}

    public static synchronized String getCurrentLanguage() {
        calls.add("getCurrentLanguage");
        return "zh";
    }

    public static synchronized String getCurrentLanguageCode() {
        calls.add("getCurrentLanguageCode");
        return "zh-TW";
    }

    public static synchronized String getCurrentLocal() {
        calls.add("getCurrentLocal");
        return "SA";
    }

    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
