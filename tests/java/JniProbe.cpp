// Test-only natives for org.castle.probe.Probe: they reach Java the way the module does, through
// the current JavaSide, which is the JNI one once the load hook has stored the VM.
#include "app/AppDelegate.h"
#include "java/JavaSide.h"
#include "java/JniStrings.h"

#include <jni.h>
#include <string>
#include <thread>

namespace {

// Gives null when there is no application or it is not an AppDelegate; the two number probes then
// answer -1.
AppDelegate* application() {
    return dynamic_cast<AppDelegate*>(eng::Application::getInstance());
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_castle_probe_Probe_languageNumber(JNIEnv*, jclass) {
    AppDelegate* app = application();
    return app ? app->getCurrentLanguage() : -1;
}

JNIEXPORT jint JNICALL Java_org_castle_probe_Probe_countryNumber(JNIEnv*, jclass) {
    AppDelegate* app = application();
    return app ? app->getCurrentCountry() : -1;
}

// Passes one argument of each kind in the order of the signature. The long, 9000000000, is above
// the 32-bit limit of 2147483647, so a narrowed value would show in the result. The text holds a
// two-byte and a four-byte UTF-8 sequence; JNI's modified UTF-8 writes the latter as a surrogate
// pair, so copying the bytes as they are would not carry it. The last argument is a null string.
JNIEXPORT jstring JNICALL Java_org_castle_probe_Probe_echoAllKinds(JNIEnv* env, jclass) {
    const std::string joined = eng::JavaSide::current().callStaticString(
        "org/castle/probe/Echo", "join", "(IZJFLjava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
        {7, true, std::int64_t{9000000000}, 1.5f, "h\xC3\xA9llo \xF0\x9F\x98\x80", nullptr});
    return eng::JniStrings::toJava(env, joined);
}

// Tries a missing class, a missing method and a method that throws. Each must come back as not ok,
// and no Java exception may stay pending, since one left behind would be thrown as soon as this
// native returned to its caller.
JNIEXPORT jboolean JNICALL Java_org_castle_probe_Probe_failuresAreQuiet(JNIEnv* env, jclass) {
    eng::JavaSide& java = eng::JavaSide::current();
    const eng::JavaResult noClass = java.callStatic("org/castle/probe/Absent", "run", "()V");
    const eng::JavaResult noMethod = java.callStatic("org/castle/probe/Echo", "absent", "()I");
    const eng::JavaResult threw = java.callStatic("org/castle/probe/Echo", "fail", "()I");
    const bool quiet = !noClass.ok && !noMethod.ok && !threw.ok && threw.intValue == 0;
    return quiet && !env->ExceptionCheck() ? JNI_TRUE : JNI_FALSE;
}

// Several calls go to one held object, so the total shows whether its state lasts between them.
// The answer has four parts divided by bars: the total after adding 3 and 4, the label, whether
// the throwing call failed without leaving an exception, and whether a Java null arrives as a null
// object.
JNIEXPORT jstring JNICALL Java_org_castle_probe_Probe_objectCalls(JNIEnv* env, jclass) {
    eng::JavaSide& java = eng::JavaSide::current();
    const eng::JavaObject counter =
        java.callStaticObject("org/castle/probe/Counter", "make", "()Ljava/lang/Object;");
    counter.callVoid("add", "(I)V", {3});
    counter.callVoid("add", "(I)V", {4});
    const int total = counter.call("total", "()I").intValue;
    const std::string label = counter.call("label", "(Ljava/lang/String;)Ljava/lang/String;", {"n="}).text;
    const eng::JavaResult threw = counter.call("fail", "()I");
    const bool threwEmpty = !threw.ok && !env->ExceptionCheck();
    const bool none =
        java.callStaticObject("org/castle/probe/Counter", "none", "()Ljava/lang/Object;").isNull();
    const std::string joined = std::to_string(total) + "|" + label + "|" + (threwEmpty ? "true" : "false") +
                               "|" + (none ? "true" : "false");
    return eng::JniStrings::toJava(env, joined);
}

JNIEXPORT jstring JNICALL Java_org_castle_probe_Probe_languageFromNativeThread(JNIEnv* env, jclass) {
    std::string language;
    // A thread started in native code is not attached to the VM, so the call has to work without
    // an environment handed in by Java. The result is written through a reference, so it may be
    // read only after the join.
    std::thread worker([&language] {
        language = eng::JavaSide::current().callStaticString("org/castle/engine/EngineHelper",
                                                             "getCurrentLanguage", "()Ljava/lang/String;");
    });
    worker.join();
    return eng::JniStrings::toJava(env, language);
}
}
