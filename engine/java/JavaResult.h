#pragma once

#include <cstdint>
#include <string>

namespace eng {

// What a call into the Java side gave back. `ok` is false when the class or method was not
// found, the arguments did not fit the signature, or the method threw; every value is then
// zero or empty. The field that matters follows the signature's return type: `intValue` for
// int (and byte), `boolValue` for boolean (and byte, as non-zero), `text` for String (a null
// String reads as empty).
struct JavaResult {
    bool ok = false;
    std::int32_t intValue = 0;
    bool boolValue = false;
    std::string text;

    static JavaResult ofInt(std::int32_t value) { return {true, value, value != 0, {}}; }
    static JavaResult ofBool(bool value) { return {true, value ? 1 : 0, value, {}}; }
    static JavaResult ofText(std::string text) { return {true, 0, false, std::move(text)}; }
    static JavaResult ofVoid() { return {true, 0, false, {}}; }
};

} // namespace eng
