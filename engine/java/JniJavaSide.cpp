#include "java/JniJavaSide.h"

#include "base/Log.h"
#include "java/JavaSignature.h"
#include "java/JniEnvironment.h"
#include "java/JniStrings.h"

#include <vector>

namespace eng {
namespace {

// References a call makes besides its arguments: class, result, exception and its text.
constexpr jint kLocalReferencesPerCall = 8;

} // namespace

JavaResult JniJavaSide::invokeStatic(const JavaCall& call, const JavaSignature& signature) {
    JNIEnv* env = JniEnvironment::getEnv();
    if (!env) {
        Log::printf("JavaSide: no Java environment, not called: %s", call.name().c_str());
        return {};
    }
    if (env->PushLocalFrame(kLocalReferencesPerCall + static_cast<jint>(call.args.size())) != 0) {
        Log::printf("JavaSide: out of local references, not called: %s (%s)", call.name().c_str(),
                    takeException(env).c_str());
        return {};
    }
    JavaResult result = invokeInFrame(env, call, signature);
    env->PopLocalFrame(nullptr);
    return result;
}

JavaResult JniJavaSide::invokeInFrame(JNIEnv* env, const JavaCall& call, const JavaSignature& signature) {
    jclass cls = env->FindClass(call.className.c_str());
    if (!cls) {
        Log::printf("JavaSide: no class %s, not called: %s", call.className.c_str(), call.name().c_str());
        takeException(env);
        return {};
    }
    jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
    if (!method) {
        Log::printf("JavaSide: no static method, not called: %s", call.name().c_str());
        takeException(env);
        return {};
    }

    std::vector<jvalue> values(call.args.size());
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const JavaArg& arg = call.args[i];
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
                return {};
            }
            break;
        }
    }

    const jvalue* args = values.data();
    JavaResult result;
    jobject text = nullptr;
    switch (signature.returnType()) {
    case JavaSignature::Type::Void:
        env->CallStaticVoidMethodA(cls, method, args);
        result = JavaResult::ofVoid();
        break;
    case JavaSignature::Type::Int:
        result = JavaResult::ofInt(env->CallStaticIntMethodA(cls, method, args));
        break;
    case JavaSignature::Type::Bool:
        result = JavaResult::ofBool(env->CallStaticBooleanMethodA(cls, method, args) != JNI_FALSE);
        break;
    case JavaSignature::Type::Byte:
        result = JavaResult::ofInt(env->CallStaticByteMethodA(cls, method, args));
        break;
    case JavaSignature::Type::Text:
        text = env->CallStaticObjectMethodA(cls, method, args);
        break;
    default:
        // JavaSide::callStatic refuses the other return types before we get here.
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

std::string JniJavaSide::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) {
        return {};
    }
    env->ExceptionClear();
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    jobject text = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "an exception";
    }
    return JniStrings::toUtf8(env, static_cast<jstring>(text));
}

} // namespace eng
