/*
 * Prepares a call's arguments for JNI and turns a pending Java exception into text. toValues uses
 * takeException itself, because a string that cannot be made leaves an exception pending. The
 * string references it creates are not freed here; they last until inLocalFrame pops its frame.
 */
#include "java/JniCalls.h"

namespace eng {
namespace jni {

std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) {
        return {};
    }
    // Cleared before the lookups below, which JNI forbids while an exception is pending; the local
    // reference in thrown stays valid.
    env->ExceptionClear();
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        // A fixed text, because callers read an empty string as "nothing was thrown".
        return "an exception";
    }
    return JniStrings::toUtf8(env, static_cast<jstring>(text));
}

bool toValues(JNIEnv* env, const JavaCall& call, std::vector<jvalue>& values) {
    values.assign(call.args.size(), jvalue{});
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const JavaArg& arg = call.args[i];
        // The VM reads each union by the signature's type, so the member filled here has to agree
        // with it; JavaSignature::mismatch compares the two.
        switch (arg.kind()) {
        case JavaArg::Kind::Int:
            values[i].i = arg.intValue();
            break;
        case JavaArg::Kind::Bool:
            values[i].z = arg.boolValue() ? JNI_TRUE : JNI_FALSE;
            break;
        case JavaArg::Kind::Long:
            values[i].j = arg.longValue();
            break;
        case JavaArg::Kind::Float:
            values[i].f = arg.floatValue();
            break;
        case JavaArg::Kind::Text:
            values[i].l = arg.isNullText() ? nullptr : JniStrings::toJava(env, arg.text());
            if (!arg.isNullText() && !values[i].l) {
                Log::printf("JavaSide: could not make a Java string (%s), not called: %s",
                            takeException(env).c_str(), call.name().c_str());
                return false;
            }
            break;
        }
    }
    return true;
}

} // namespace jni
} // namespace eng
