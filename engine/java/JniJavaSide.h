#pragma once

#include "java/JavaSide.h"

#include <jni.h>

namespace eng {

// Calls the Java side through JNI on the VM the load hook stored, on the calling thread's
// environment (attached when needed). Each call runs in its own local-reference frame, so
// every local reference it makes is freed when it returns. A missing class or method, and an
// exception the method throws, are cleared and logged; the call then answers an empty result.
class JniJavaSide : public JavaSide {
protected:
    JavaResult invokeStatic(const JavaCall& call, const JavaSignature& signature) override;

private:
    JavaResult invokeInFrame(JNIEnv* env, const JavaCall& call, const JavaSignature& signature);
    // Clears the pending exception and describes it; empty when there is none.
    static std::string takeException(JNIEnv* env);
};

} // namespace eng
