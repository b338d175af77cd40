package org.castle.probe;

// Natives of the test-only probe library, which calls back into Java through the module's
// JNI side.
public final class Probe {
    private Probe() {}

    // The running application object's language and country numbers.
    public static native int languageNumber();
    public static native int countryNumber();
    // Echo.join with one argument of every kind the bridge passes.
    public static native String echoAllKinds();
    // A missing class, a missing method and a throwing method: true when each answered empty
    // and left no exception pending.
    public static native boolean failuresAreQuiet();
    // A Counter made through the module's object call, then added to, read, labelled and made to
    // throw: "total|label|threw-empty|null-factory-gives-null".
    public static native String objectCalls();
    // EngineHelper.getCurrentLanguage from a native thread the VM has never seen.
    public static native String languageFromNativeThread();
}
