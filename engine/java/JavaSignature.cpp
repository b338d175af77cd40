/*
 * Parses JNI method signatures such as "(IZ)V" into parameter and return types, and decides
 * whether a call may be made. accept() is the gate: it parses, checks the return type, then the
 * arguments, and logs one line when it refuses. readType() consumes one type at a time and moves
 * the shared position along.
 */
#include "java/JavaSignature.h"

#include "base/Log.h"
#include "java/JavaCall.h"

namespace eng {
namespace {

using Type = JavaSignature::Type;

// Reads one field type at `at`, moving past it; false when the text is not a field type.
bool readType(const std::string& text, std::size_t& at, Type& type) {
    if (at >= text.size()) {
        return false;
    }
    const char c = text[at++];
    switch (c) {
    case 'I':
        type = Type::Int;
        return true;
    case 'Z':
        type = Type::Bool;
        return true;
    case 'B':
        type = Type::Byte;
        return true;
    case 'J':
        type = Type::Long;
        return true;
    case 'F':
        type = Type::Float;
        return true;
    // Valid JNI types that JavaArg cannot carry. Reading them as unsupported lets the signature
    // parse, so the log names a misfit and not a malformed signature.
    case 'C':
    case 'S':
    case 'D':
        type = Type::Unsupported;
        return true;
    case '[': {
        Type element;
        // The element is read only to move past it: "[[I" recurses twice, and a lone "[" fails. V
        // is no field type, so an array of it fails too.
        if (!readType(text, at, element)) {
            return false;
        }
        type = Type::Unsupported;
        return true;
    }
    case 'L': {
        // Fails when the closing semicolon is missing or the class name is empty, as in "L;".
        const std::size_t end = text.find(';', at);
        if (end == std::string::npos || end == at) {
            return false;
        }
        // In "(Ljava/lang/String;)V" the name runs from 2 to 17 and the semicolon is at 18, so
        // `at` moves on to 19, the closing parenthesis.
        type = text.compare(at, end - at, "java/lang/String") == 0 ? Type::Text : Type::Object;
        at = end + 1;
        return true;
    }
    default:
        return false;
    }
}

// The kinds must match exactly, with no widening: an int does not fit a J parameter. Byte, object
// and unsupported parameters accept no argument, so methods with them are refused.
bool fits(Type parameter, const JavaArg& arg) {
    switch (parameter) {
    case Type::Int:
        return arg.kind() == JavaArg::Kind::Int;
    case Type::Bool:
        return arg.kind() == JavaArg::Kind::Bool;
    case Type::Long:
        return arg.kind() == JavaArg::Kind::Long;
    case Type::Float:
        return arg.kind() == JavaArg::Kind::Float;
    case Type::Text:
        return arg.kind() == JavaArg::Kind::Text;
    default:
        return false;
    }
}

} // namespace

bool JavaSignature::parse(const std::string& signature, JavaSignature& out) {
    // Built aside so that `out` is left alone when parsing fails.
    JavaSignature parsed;
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        Type type;
        if (!readType(signature, at, type)) {
            return false;
        }
        parsed.parameters_.push_back(type);
    }
    // The text ended before a closing parenthesis, as in "(I".
    if (at >= signature.size()) {
        return false;
    }
    ++at; // ')'
    if (at < signature.size() && signature[at] == 'V') {
        parsed.returnType_ = Type::Void;
        ++at;
    } else if (!readType(signature, at, parsed.returnType_)) {
        return false;
    }
    // Anything after the return type makes the signature malformed, as in "(I)VV".
    if (at != signature.size()) {
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool JavaSignature::accept(const JavaCall& call, bool objectResult, JavaSignature& out) {
    if (!parse(call.signature, out)) {
        Log::printf("JavaSide: malformed signature, not called: %s", call.name().c_str());
        return false;
    }
    std::string refused;
    if (objectResult) {
        // Skips mismatch(), which would refuse the very object return that is wanted here.
        refused =
            out.returnType_ == Type::Object ? out.argumentMismatch(call.args) : "expects an object result";
    } else {
        refused = out.mismatch(call.args);
    }
    if (!refused.empty()) {
        Log::printf("JavaSide: %s, not called: %s", refused.c_str(), call.name().c_str());
        return false;
    }
    return true;
}

std::string JavaSignature::mismatch(const std::vector<JavaArg>& args) const {
    // The types left over, void, int, boolean, byte and String, are those a JavaResult can report.
    if (returnType_ == Type::Long || returnType_ == Type::Float || returnType_ == Type::Object ||
        returnType_ == Type::Unsupported) {
        return "unsupported return type";
    }
    return argumentMismatch(args);
}

std::string JavaSignature::argumentMismatch(const std::vector<JavaArg>& args) const {
    // Must come first, because the loop indexes parameters_ by argument position.
    if (args.size() != parameters_.size()) {
        return "expects " + std::to_string(parameters_.size()) + " arguments, given " +
               std::to_string(args.size());
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!fits(parameters_[i], args[i])) {
            // Counted from 1 for the reader: for "(IZ)V" given 1 and 2, the second is named as
            // argument 2.
            return "argument " + std::to_string(i + 1) + " does not fit the signature";
        }
    }
    return {};
}

} // namespace eng
