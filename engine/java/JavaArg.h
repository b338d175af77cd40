#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace eng {

// One argument of a call into the Java side: int, boolean, long, float or a string (which may
// be null). The constructors are typed so that a literal picks its Java type without surprises:
// 1 is an int, true a boolean, std::int64_t a long, 1.5f a float, "text" a string.
class JavaArg {
public:
    enum class Kind { Int, Bool, Long, Float, Text };

    JavaArg(std::int32_t value) : value_(value) {}
    JavaArg(bool value) : value_(value) {}
    JavaArg(std::int64_t value) : value_(value) {}
    JavaArg(float value) : value_(value) {}
    JavaArg(std::string text) : value_(Text{std::move(text), false}) {}
    // A null pointer becomes a null Java string.
    JavaArg(const char* text) : value_(Text{text ? text : "", text == nullptr}) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    std::int32_t intValue() const;
    bool boolValue() const;
    std::int64_t longValue() const;
    float floatValue() const;
    // Empty for a null string.
    const std::string& text() const;
    bool isNullText() const;

    // As a transcript shows it: 5, true, 7L, 1.5f, "abc", null.
    std::string describe() const;

    bool operator==(const JavaArg& other) const;
    bool operator!=(const JavaArg& other) const { return !(*this == other); }

private:
    struct Text {
        std::string text;
        bool null = false;
        bool operator==(const Text& other) const { return text == other.text && null == other.null; }
    };

    // The order matches Kind.
    std::variant<std::int32_t, bool, std::int64_t, float, Text> value_;
};

} // namespace eng
