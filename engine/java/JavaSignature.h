#pragma once

#include "java/JavaArg.h"

#include <string>
#include <vector>

namespace eng {

struct JavaCall;

// A JNI method signature, such as "(ILjava/lang/String;)V", read into the types the bridge can
// pass: int, boolean, long, float and String parameters; void, int, boolean, byte and String
// results, and object results for the calls that hand an object over (JavaObject). Any other
// type parses (so the signature is well formed) but is Unsupported, and a call with it is refused
// rather than guessed at.
class JavaSignature {
public:
    enum class Type { Void, Int, Bool, Byte, Long, Float, Text, Object, Unsupported };

    // False for a malformed signature.
    static bool parse(const std::string& signature, JavaSignature& out);
    // Parses the call's signature and checks its arguments and its result (an object result only
    // when `objectResult`); a refused call gets one log line "..., not called: <call>".
    static bool accept(const JavaCall& call, bool objectResult, JavaSignature& out);

    const std::vector<Type>& parameters() const { return parameters_; }
    Type returnType() const { return returnType_; }

    // Empty when the arguments fit the parameters and the return type is one the bridge reads;
    // otherwise the reason, for the log.
    std::string mismatch(const std::vector<JavaArg>& args) const;

private:
    std::string argumentMismatch(const std::vector<JavaArg>& args) const;

    std::vector<Type> parameters_;
    Type returnType_ = Type::Void;
};

} // namespace eng
