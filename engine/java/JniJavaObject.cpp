/*
 * Calls instance methods on a globally referenced Java object, looking the method up by name and
 * signature each time. The result stays empty when the frame, the arguments or the lookup fail.
 */
#include "java/JniJavaObject.h"

#include "base/Log.h"
#include "java/JniCalls.h"

namespace eng {

JniJavaObject::~JniJavaObject() {
    // A JNIEnv belongs to one thread and the last owner may go on another, so it is fetched here
    // instead of being stored.
    if (JNIEnv* env = JniEnvironment::getEnv()) {
        env->DeleteGlobalRef(object_);
    }
}

JavaResult JniJavaObject::invoke(const JavaCall& call, const JavaSignature& signature) {
    JavaResult result;
    jni::inLocalFrame(call, [&](JNIEnv* env, const jvalue* args) {
        jclass cls = env->GetObjectClass(object_);
        jmethodID method = cls ? env->GetMethodID(cls, call.method.c_str(), call.signature.c_str()) : nullptr;
        if (!method) {
            Log::printf("JavaSide: no instance method, not called: %s", call.name().c_str());
            jni::takeException(env);
            return;
        }
        result = jni::callAndRead(env, call, signature, jni::InstanceMethod{object_, method}, args);
    });
    return result;
}

} // namespace eng
