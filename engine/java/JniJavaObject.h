#pragma once

#include "java/JavaObject.h"

#include <jni.h>

namespace eng {

// An object of the Java side held through JNI as a global reference, deleted when the last
// JavaObject sharing it goes. Calls find the instance method on the object's own class.
class JniJavaObject : public JavaObject::Reference {
public:
    // Takes over the global reference.
    explicit JniJavaObject(jobject global) : object_(global) {}
    ~JniJavaObject() override;
    JniJavaObject(const JniJavaObject&) = delete;
    JniJavaObject& operator=(const JniJavaObject&) = delete;

    JavaResult invoke(const JavaCall& call, const JavaSignature& signature) override;

private:
    jobject object_;
};

} // namespace eng
