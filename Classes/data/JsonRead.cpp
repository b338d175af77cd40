/*
 * Turns loosely typed JSON into plain C++ values without throwing: each reader switches on the
 * stored type, checks the range before converting, and otherwise returns the caller's fallback.
 * Lookups by key go through Member, whose shared null value makes an absent key take the same
 * fallback path as a wrong type. Parse produces the trees these readers walk, and AmountSum builds
 * on Amount to give a capped balance.
 */
#include "data/JsonRead.h"

#include "app/GGCommonUtil.h"

#include <json/reader.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

namespace JsonRead {

namespace {

// Doubles at or beyond this do not fit a signed 64-bit integer (2^63 is exact in a double).
constexpr double kInt64Limit = 9223372036854775808.0;

// Both bounds are widened by one, exclusively, because the cast that follows truncates toward
// zero: 2147483647.5 still becomes INT_MAX and -0.5 becomes an unsigned 0, while 2147483648.0 is
// refused. Casting a double outside the target's range is undefined behaviour, so this test has to
// come first.
bool RealFits(double real, double low, double high) {
    return std::isfinite(real) && real > low - 1.0 && real < high + 1.0;
}

} // namespace

const Json::Value& Member(const Json::Value& object, const char* key) {
    // Static, so the returned reference outlives the call; a found member's reference lasts only
    // as long as its parent.
    static const Json::Value kNull;
    if (key == nullptr || !object.isObject()) {
        return kNull;
    }
    const Json::Value* found = object.find(key, key + std::strlen(key));
    return found != nullptr ? *found : kNull;
}

bool Has(const Json::Value& object, const char* key) {
    return key != nullptr && object.isObject() && object.find(key, key + std::strlen(key)) != nullptr;
}

const Json::Value& Array(const Json::Value& object, const char* key) {
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value& member = Member(object, key);
    return member.isArray() ? member : kEmpty;
}

int Int(const Json::Value& value, int fallback) {
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        // Integers are stored in 64 bits, so 3000000000 fails isInt and gives the fallback, though
        // Uint accepts it.
        return value.isInt() ? value.asInt() : fallback;
    case Json::realValue:
        return RealFits(value.asDouble(), INT_MIN, INT_MAX) ? static_cast<int>(value.asDouble()) : fallback;
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    default:
        return fallback;
    }
}

unsigned Uint(const Json::Value& value, unsigned fallback) {
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        return value.isUInt() ? value.asUInt() : fallback;
    case Json::realValue:
        return RealFits(value.asDouble(), 0.0, UINT_MAX) ? static_cast<unsigned>(value.asDouble()) : fallback;
    case Json::booleanValue:
        return value.asBool() ? 1u : 0u;
    default:
        return fallback;
    }
}

std::int64_t Int64(const Json::Value& value, std::int64_t fallback) {
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        return value.isInt64() ? value.asInt64() : fallback;
    case Json::realValue: {
        const double real = value.asDouble();
        // RealFits would not help here: near 2^63 neighbouring doubles lie 1024 or more apart, so
        // widening a bound by 1.0 changes nothing.
        return std::isfinite(real) && real > -kInt64Limit && real < kInt64Limit
                   ? static_cast<std::int64_t>(real)
                   : fallback;
    }
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    default:
        return fallback;
    }
}

double Double(const Json::Value& value, double fallback) {
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return value.asDouble();
    case Json::booleanValue:
        return value.asBool() ? 1.0 : 0.0;
    default:
        return fallback;
    }
}

float Float(const Json::Value& value, float fallback) {
    const double real = Double(value, fallback);
    // The comparison is false for NaN and infinity as well, so both end as the fallback.
    return std::fabs(real) <= FLT_MAX ? static_cast<float>(real) : fallback;
}

bool Bool(const Json::Value& value, bool fallback) {
    switch (value.type()) {
    case Json::booleanValue:
        return value.asBool();
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        // Compared as a double, so 0.5 is true here although Int truncates it to 0.
        return value.asDouble() != 0.0;
    default:
        return fallback;
    }
}

std::string String(const Json::Value& value, const std::string& fallback) {
    // The type check matters because asString would also convert numbers and booleans to text.
    return value.isString() ? value.asString() : fallback;
}

std::int64_t Amount(const Json::Value& object, const char* key) {
    const Json::Value& value = Member(object, key);
    // An explicit null in the reply is as quiet as a missing key.
    if (value.isNull()) {
        return 0;
    }
    // Booleans are not numeric, so true is logged and read as 0 here, unlike in Int. Fractions are
    // truncated: 3.9 counts as 3.
    if (value.isNumeric() && value.asDouble() >= 0.0) {
        // Too large for 64 bits only saturates; the sum below caps it again.
        return Int64(value, INT64_MAX);
    }
    GGCommonUtil::LOG("Amount \"%s\" is negative or not a number; read as 0", key);
    return 0;
}

int AmountSum(const Json::Value& object, const char* paidKey, const char* freeKey) {
    const std::int64_t paid = Amount(object, paidKey);
    const std::int64_t bonus = Amount(object, freeKey);
    // Comparing bonus with the room left avoids adding first, which could overflow even 64 bits
    // when both amounts are saturated. With paid 2147483000 the room is 647, so a bonus of 1000
    // returns INT_MAX.
    if (paid >= INT_MAX || bonus >= INT_MAX - paid) {
        return INT_MAX;
    }
    return static_cast<int>(paid + bonus);
}

bool Parse(const char* text, Json::Value& root) {
    return Parse(text, text != nullptr ? std::strlen(text) : 0, root);
}

bool Parse(const char* text, std::size_t length, Json::Value& root) {
    // Cleared before the null check, so no early return leaves an earlier result in root.
    root = Json::Value();
    if (text == nullptr) {
        return false;
    }
    // One reader per thread, made once: a reader starts each parse afresh, and the Java side's
    // requests parse on their own thread.
    thread_local const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    std::string errors;
    try {
        if (reader->parse(text, text + length, &root, &errors)) {
            return true;
        }
    } catch (const std::exception&) {
        // The reader throws only on nesting deeper than its limit; that is a malformed text like any other.
    }
    // Reached after a failed parse and after an exception; it discards whatever part of the tree
    // the reader had already built.
    root = Json::Value();
    return false;
}

} // namespace JsonRead
