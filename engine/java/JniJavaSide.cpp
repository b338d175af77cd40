/*
 * Resolves a static Java method by class, name and signature, then calls it either for a plain
 * value or for an object. Both paths go through onStaticMethod, which does the lookup inside a
 * local frame and hands the method to the body. Results leave that frame through captured
 * variables, which keep their empty value when a step fails.
 */
#include "java/JniJavaSide.h"

#include "base/Log.h"
#include "java/JniCalls.h"
#include "java/JniJavaObject.h"

#include <memory>

namespace eng {

template <class Body> bool JniJavaSide::onStaticMethod(const JavaCall& call, Body&& body) {
    bool found = false;
    jni::inLocalFrame(call, [&](JNIEnv* env, const jvalue* args) {
        jclass cls = env->FindClass(call.className.c_str());
        if (!cls) {
            Log::printf("JavaSide: no class %s, not called: %s", call.className.c_str(), call.name().c_str());
            jni::takeException(env);
            return;
        }
        jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
        if (!method) {
            Log::printf("JavaSide: no static method, not called: %s", call.name().c_str());
            jni::takeException(env);
            return;
        }
        // Says only that the method was found; it stays true when the call itself throws.
        found = true;
        body(env, jni::StaticMethod{cls, method}, args);
    });
    return found;
}

JavaResult JniJavaSide::invokeStatic(const JavaCall& call, const JavaSignature& signature) {
    JavaResult result;
    onStaticMethod(call, [&](JNIEnv* env, const jni::StaticMethod& method, const jvalue* args) {
        result = jni::callAndRead(env, call, signature, method, args);
    });
    return result;
}

JavaObject JniJavaSide::invokeStaticObject(const JavaCall& call, const JavaSignature&) {
    jobject kept = nullptr;
    onStaticMethod(call, [&](JNIEnv* env, const jni::StaticMethod& method, const jvalue* args) {
        jobject object = method.callObject(env, args);
        const std::string thrown = jni::takeException(env);
        if (!thrown.empty()) {
            Log::printf("JavaSide: %s threw %s", call.name().c_str(), thrown.c_str());
            return;
        }
        // The local reference dies with the frame, so the global one has to be made before the
        // lambda returns.
        kept = object ? env->NewGlobalRef(object) : nullptr;
    });
    if (!kept) {
        return {};
    }
    // JniJavaObject now owns kept and will delete it. The object carries the name of the class
    // whose method was called, which need not be its runtime class.
    return JavaObject(call.className, std::make_shared<JniJavaObject>(kept));
}

} // namespace eng
