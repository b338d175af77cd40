#pragma once

#include "java/JavaSide.h"

namespace eng {

// Calls the Java side through JNI on the VM the load hook stored, on the calling thread's
// environment (attached when needed). Each call runs in its own local-reference frame, so
// every local reference it makes is freed when it returns; an object handed over is kept as a
// global reference (JniJavaObject). A missing class or method, and an exception the method
// throws, are cleared and logged; the call then answers an empty result.
class JniJavaSide : public JavaSide {
protected:
    JavaResult invokeStatic(const JavaCall& call, const JavaSignature& signature) override;
    JavaObject invokeStaticObject(const JavaCall& call, const JavaSignature& signature) override;

private:
    // Runs `body(env, method, args)` on the call's static method; false when it is not found.
    template <class Body> static bool onStaticMethod(const JavaCall& call, Body&& body);
};

} // namespace eng
