#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Checked reads of JSON values, for data files, local files and server replies alike.
//
// A missing key, a root or parent that is not an object, or a value of the wrong type reads as the
// fallback (0, false, empty text unless the caller names another) and never throws. Numbers are
// accepted in any JSON form (int, unsigned, real; a real is truncated toward zero) when they fit the
// target type; a number outside it reads as the fallback. Booleans read as 0 or 1 for the number
// forms and numbers as "non-zero" for the boolean form; texts are read only from strings.
namespace JsonRead {

// The member, or a null value when the parent is no object or lacks the key.
const Json::Value& Member(const Json::Value& object, const char* key);
bool Has(const Json::Value& object, const char* key);
// The member when it is an array, else an empty array: safe to iterate and to index.
const Json::Value& Array(const Json::Value& object, const char* key);

int Int(const Json::Value& value, int fallback = 0);
unsigned Uint(const Json::Value& value, unsigned fallback = 0);
std::int64_t Int64(const Json::Value& value, std::int64_t fallback = 0);
double Double(const Json::Value& value, double fallback = 0.0);
float Float(const Json::Value& value, float fallback = 0.0f);
bool Bool(const Json::Value& value, bool fallback = false);
std::string String(const Json::Value& value, const std::string& fallback = std::string());

inline int Int(const Json::Value& object, const char* key, int fallback = 0) {
    return Int(Member(object, key), fallback);
}
inline unsigned Uint(const Json::Value& object, const char* key, unsigned fallback = 0) {
    return Uint(Member(object, key), fallback);
}
inline std::int64_t Int64(const Json::Value& object, const char* key, std::int64_t fallback = 0) {
    return Int64(Member(object, key), fallback);
}
inline double Double(const Json::Value& object, const char* key, double fallback = 0.0) {
    return Double(Member(object, key), fallback);
}
inline float Float(const Json::Value& object, const char* key, float fallback = 0.0f) {
    return Float(Member(object, key), fallback);
}
inline bool Bool(const Json::Value& object, const char* key, bool fallback = false) {
    return Bool(Member(object, key), fallback);
}
inline std::string String(const Json::Value& object, const char* key,
                          const std::string& fallback = std::string()) {
    return String(Member(object, key), fallback);
}

// An amount of money or stamina from a reply: a whole number of 0 or more. A negative number or a
// value that is not a number logs one line naming the key and reads 0; a missing key reads 0 quietly.
std::int64_t Amount(const Json::Value& object, const char* key);
// Paid + free amounts of a currency pair ("Gold" and "FreeGold"), each read by Amount, summed in 64
// bits and capped at the largest int, so an overlarge reply cannot wrap to a negative balance.
int AmountSum(const Json::Value& object, const char* paidKey, const char* freeKey);

// Parses a whole text (comments allowed). False, with `root` null, when the text is null or does not
// parse, including nesting too deep for the reader; never throws.
bool Parse(const char* text, Json::Value& root);
bool Parse(const char* text, std::size_t length, Json::Value& root);

} // namespace JsonRead
