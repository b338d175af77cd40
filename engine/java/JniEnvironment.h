#pragma once

#include <jni.h>

namespace eng {

// The Java VM the load hook stored, and the calling thread's JNI environment on it.
class JniEnvironment {
public:
    // Null forgets the VM (a host that loads the module without Java).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the VM when it is not yet
    // (it is detached again when the thread ends). Null, with a log line, without a VM or when
    // attaching fails.
    static JNIEnv* getEnv();
};

} // namespace eng
