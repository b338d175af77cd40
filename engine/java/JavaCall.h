#pragma once

#include "java/JavaArg.h"

#include <string>
#include <vector>

namespace eng {

// One call into the Java side: class (with slashes, "com/Platform/PlatformManager"), method
// name, JNI signature and arguments; a static call, or a call on an object the Java side handed
// over (JavaObject), which the stand-in Java side numbers from 1.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaArg> args;
    // 0 for a static call.
    int object = 0;

    // "com/Platform/PlatformManager.Login(I)V": what log lines name, since arguments can carry
    // account ids and purchase data.
    std::string name() const;
    // The name with the arguments, "com/Platform/PlatformManager.Login(I)V (2)", for the host's
    // transcript and tests.
    std::string describe() const;
};

} // namespace eng
