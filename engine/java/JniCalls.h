#pragma once

#include "base/Log.h"
#include "java/JavaCall.h"
#include "java/JavaResult.h"
#include "java/JavaSignature.h"
#include "java/JniEnvironment.h"
#include "java/JniStrings.h"

#include <jni.h>

#include <string>
#include <vector>

namespace eng {
namespace jni {

// Local references a call makes besides its arguments: class, result, exception and its text.
inline constexpr jint kLocalReferencesPerCall = 8;

// Clears the pending exception and describes it; empty when there is none.
std::string takeException(JNIEnv* env);

// The call's arguments as JNI values (strings as new local references); false, with a log line,
// when a string cannot be made.
bool toValues(JNIEnv* env, const JavaCall& call, std::vector<jvalue>& values);

// Runs `body(env, args)` in a local-reference frame of its own, with the call's arguments as JNI
// values, on the calling thread's environment; false, with a log line, when that cannot be done.
template <class Body> bool inLocalFrame(const JavaCall& call, Body&& body) {
    JNIEnv* env = JniEnvironment::getEnv();
    if (!env) {
        Log::printf("JavaSide: no Java environment, not called: %s", call.name().c_str());
        return false;
    }
    if (env->PushLocalFrame(kLocalReferencesPerCall + static_cast<jint>(call.args.size())) != 0) {
        Log::printf("JavaSide: out of local references, not called: %s (%s)", call.name().c_str(),
                    takeException(env).c_str());
        return false;
    }
    std::vector<jvalue> values;
    const bool made = toValues(env, call, values);
    if (made) {
        body(env, values.data());
    }
    env->PopLocalFrame(nullptr);
    return made;
}

// A static method of a class, or an instance method of an object: the typed JNI calls.
struct StaticMethod {
    jclass cls;
    jmethodID method;
    void callVoid(JNIEnv* env, const jvalue* a) const { env->CallStaticVoidMethodA(cls, method, a); }
    jint callInt(JNIEnv* env, const jvalue* a) const { return env->CallStaticIntMethodA(cls, method, a); }
    jboolean callBool(JNIEnv* env, const jvalue* a) const {
        return env->CallStaticBooleanMethodA(cls, method, a);
    }
    jbyte callByte(JNIEnv* env, const jvalue* a) const { return env->CallStaticByteMethodA(cls, method, a); }
    jobject callObject(JNIEnv* env, const jvalue* a) const {
        return env->CallStaticObjectMethodA(cls, method, a);
    }
};

struct InstanceMethod {
    jobject object;
    jmethodID method;
    void callVoid(JNIEnv* env, const jvalue* a) const { env->CallVoidMethodA(object, method, a); }
    jint callInt(JNIEnv* env, const jvalue* a) const { return env->CallIntMethodA(object, method, a); }
    jboolean callBool(JNIEnv* env, const jvalue* a) const {
        return env->CallBooleanMethodA(object, method, a);
    }
    jbyte callByte(JNIEnv* env, const jvalue* a) const { return env->CallByteMethodA(object, method, a); }
    jobject callObject(JNIEnv* env, const jvalue* a) const {
        return env->CallObjectMethodA(object, method, a);
    }
};

// Makes the call and reads its result by the signature's return type (an object result is
// refused before a call gets here); a thrown exception is cleared and logged, and the result
// is then empty.
template <class Method>
JavaResult callAndRead(JNIEnv* env, const JavaCall& call, const JavaSignature& signature,
                       const Method& method, const jvalue* args) {
    JavaResult result;
    jobject text = nullptr;
    switch (signature.returnType()) {
    case JavaSignature::Type::Void:
        method.callVoid(env, args);
        result = JavaResult::ofVoid();
        break;
    case JavaSignature::Type::Int:
        result = JavaResult::ofInt(method.callInt(env, args));
        break;
    case JavaSignature::Type::Bool:
        result = JavaResult::ofBool(method.callBool(env, args) != JNI_FALSE);
        break;
    case JavaSignature::Type::Byte:
        result = JavaResult::ofInt(method.callByte(env, args));
        break;
    case JavaSignature::Type::Text:
        text = method.callObject(env, args);
        break;
    default:
        return {};
    }
    // Before anything else touches the environment: a pending exception forbids most calls.
    const std::string thrown = takeException(env);
    if (!thrown.empty()) {
        Log::printf("JavaSide: %s threw %s", call.name().c_str(), thrown.c_str());
        return {};
    }
    if (signature.returnType() == JavaSignature::Type::Text) {
        result = JavaResult::ofText(JniStrings::toUtf8(env, static_cast<jstring>(text)));
    }
    return result;
}

} // namespace jni
} // namespace eng
