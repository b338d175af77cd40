package org.castle.platformprobe;

// Natives of the test-only probe library, which drives the module's platform bridge.
public final class Probe {
    private Probe() {}

    // Runs a bare base scene, whose per-frame update makes the platform hand-over.
    public static native void runBaseScene();
    // Login / GetUserInfo with the probe's listener.
    public static native void login(int state);
    public static native void getUserInfo();
    // What the listener was handed since the last call: "0x02000001:data;" per event.
    public static native String takeReceived();
    // Every bridge operation once; the two recording queries' answers as "recording,recordable".
    public static native String callEveryOperation();
}
