/*
 * Reads and compares the value held in a JavaArg, which is a variant whose index doubles as its
 * kind. The typed getters go through valueOr(), and describe() picks the getter that fits the
 * kind.
 */
#include "java/JavaArg.h"

#include <cstdio>

namespace eng {
namespace {

// Reading the wrong kind is a caller's slip; it yields the zero value rather than throwing.
template <class T, class V> T valueOr(const V& variant, T fallback) {
    // get_if answers null for another kind, where std::get would throw.
    const T* value = std::get_if<T>(&variant);
    return value ? *value : fallback;
}

} // namespace

std::int32_t JavaArg::intValue() const {
    return valueOr<std::int32_t>(value_, 0);
}

bool JavaArg::boolValue() const {
    return valueOr<bool>(value_, false);
}

std::int64_t JavaArg::longValue() const {
    return valueOr<std::int64_t>(value_, 0);
}

float JavaArg::floatValue() const {
    return valueOr<float>(value_, 0.0f);
}

const std::string& JavaArg::text() const {
    // The result is a reference, so the empty string must outlive the call.
    static const std::string empty;
    const Text* text = std::get_if<Text>(&value_);
    return text ? text->text : empty;
}

bool JavaArg::isNullText() const {
    const Text* text = std::get_if<Text>(&value_);
    return text && text->null;
}

std::string JavaArg::describe() const {
    char buffer[64];
    switch (kind()) {
    case Kind::Int:
        return std::to_string(intValue());
    case Kind::Bool:
        return boolValue() ? "true" : "false";
    case Kind::Long:
        return std::to_string(longValue()) + "L";
    case Kind::Float:
        // %g keeps six significant digits and drops trailing zeros: 1.5 gives 1.5f.
        std::snprintf(buffer, sizeof buffer, "%gf", static_cast<double>(floatValue()));
        return buffer;
    case Kind::Text:
        return isNullText() ? "null" : "\"" + text() + "\"";
    }
    return {};
}

bool JavaArg::operator==(const JavaArg& other) const {
    // The kind is compared before the value, so int 1 differs from true, and a null string from an
    // empty one.
    return value_ == other.value_;
}

} // namespace eng
