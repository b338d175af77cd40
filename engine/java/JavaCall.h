#pragma once

#include "java/JavaArg.h"

#include <string>
#include <vector>

namespace eng {

// One static call into the Java side: class (with slashes, "com/Platform/PlatformManager"),
// method name, JNI signature and arguments.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<JavaArg> args;

    // "com/Platform/PlatformManager.Login(I)V": what log lines name, since arguments can carry
    // account ids and purchase data.
    std::string name() const;
    // The name with the arguments, "com/Platform/PlatformManager.Login(I)V (2)", for the host's
    // transcript and tests.
    std::string describe() const;
};

} // namespace eng
