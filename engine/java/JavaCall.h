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

    // "com/Platform/PlatformManager.Login(I)V (2)"
    std::string describe() const;
};

} // namespace eng
