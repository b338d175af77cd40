/*
 * Pins how the JsonRead accessors turn whatever a member holds into a plain value. A wrong type, a
 * number out of range, a missing key or a parent that is no object reads as the fallback, while
 * amounts have stricter rules of their own and log what they refuse. Most tests parse a small text
 * with Parsed and compare the accessors' answers. The log is shared, so the amount test clears it
 * before each reading.
 */
#include "data/JsonRead.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

Json::Value Parsed(const std::string& text) {
    Json::Value root;
    // An ASSERT would not compile here, since it returns without a value. After a failure the test
    // goes on with whatever root holds.
    EXPECT_TRUE(JsonRead::Parse(text.c_str(), root)) << text;
    return root;
}

// One value under "v", read by every accessor with a fallback of 7 (or true, or "fb").
struct Reading {
    // Raw JSON text pasted in after the key, so a string brings its own quotes.
    const char* value;
    int asInt;
    unsigned asUint;
    long long asInt64;
    double asDouble;
    bool asBool;
    const char* asString;
};

// Fractions are cut toward zero, so -0.5 reads as 0 even unsigned, while -2.9 becomes -2 and has
// no unsigned reading. Each width has its own limit: 4294967295 fits unsigned but not int, and
// 18446744073709551615 fits only a double. Text is never converted, so "12" in quotes gives the
// numeric fallback.
const Reading kReadings[] = {
    {"12", 12, 12, 12, 12, true, "fb"},
    {"-3", -3, 7, -3, -3, true, "fb"},
    {"2.9", 2, 2, 2, 2.9, true, "fb"},
    {"-2.9", -2, 7, -2, -2.9, true, "fb"},
    {"-0.5", 0, 0, 0, -0.5, true, "fb"},
    {"0", 0, 0, 0, 0, false, "fb"},
    {"true", 1, 1, 1, 1, true, "fb"},
    {"false", 0, 0, 0, 0, false, "fb"},
    {"4294967295", 7, 4294967295u, 4294967295LL, 4294967295.0, true, "fb"},
    {"4294967296", 7, 7, 4294967296LL, 4294967296.0, true, "fb"},
    {"2147483648", 7, 2147483648u, 2147483648LL, 2147483648.0, true, "fb"},
    {"1e300", 7, 7, 7, 1e300, true, "fb"},
    {"18446744073709551615", 7, 7, 7, 18446744073709551615.0, true, "fb"},
    {"\"12\"", 7, 7, 7, 7, true, "12"},
    {"\"\"", 7, 7, 7, 7, true, ""},
    {"null", 7, 7, 7, 7, true, "fb"},
    {"[1]", 7, 7, 7, 7, true, "fb"},
    {"{\"a\": 1}", 7, 7, 7, 7, true, "fb"},
};

TEST(JsonReadTest, EveryAccessorReadsABadValueAsItsFallback) {
    for (const Reading& r : kReadings) {
        const Json::Value object = Parsed(std::string("{\"v\": ") + r.value + "}");
        EXPECT_EQ(JsonRead::Int(object, "v", 7), r.asInt) << r.value;
        EXPECT_EQ(JsonRead::Uint(object, "v", 7), r.asUint) << r.value;
        EXPECT_EQ(JsonRead::Int64(object, "v", 7), r.asInt64) << r.value;
        EXPECT_DOUBLE_EQ(JsonRead::Double(object, "v", 7), r.asDouble) << r.value;
        EXPECT_EQ(JsonRead::Bool(object, "v", true), r.asBool) << r.value;
        EXPECT_EQ(JsonRead::String(object, "v", "fb"), r.asString) << r.value;
    }
}

TEST(JsonReadTest, AMissingKeyOrAParentThatIsNoObjectReadsTheFallback) {
    for (const char* text : {"{}", "[1, 2]", "5", "\"v\"", "null"}) {
        const Json::Value parent = Parsed(text);
        EXPECT_FALSE(JsonRead::Has(parent, "v")) << text;
        EXPECT_EQ(JsonRead::Int(parent, "v"), 0) << text;
        EXPECT_EQ(JsonRead::Float(parent, "v"), 0.0f) << text;
        EXPECT_FALSE(JsonRead::Bool(parent, "v")) << text;
        EXPECT_EQ(JsonRead::String(parent, "v"), "") << text;
        EXPECT_TRUE(JsonRead::Member(parent, "v").isNull()) << text;
        EXPECT_EQ(JsonRead::Array(parent, "v").size(), 0u) << text;
    }
    // A null key reads the fallback even though the object has members.
    EXPECT_EQ(JsonRead::Int(Parsed("{\"v\": 1}"), nullptr, 4), 4);
}

TEST(JsonReadTest, ArrayGivesAnEmptyArrayForAnyOtherValue) {
    const Json::Value object = Parsed(R"({"rows": [1, 2], "one": 1, "map": {"a": 1}})");
    EXPECT_EQ(JsonRead::Array(object, "rows").size(), 2u);
    // In JsonCpp an object has a size too, so "map" would count one row if it were passed through.
    for (const char* key : {"one", "map", "none"}) {
        const Json::Value& rows = JsonRead::Array(object, key);
        EXPECT_TRUE(rows.isArray()) << key;
        EXPECT_EQ(rows.size(), 0u) << key;
        // Indexing the empty array is safe too.
        EXPECT_TRUE(rows[0u].isNull()) << key;
    }
}

TEST(JsonReadTest, FloatsOutsideTheirRangeReadTheFallback) {
    const Json::Value object = Parsed(R"({"big": 1e300, "fine": 0.25})");
    // 1e300 is a valid double but far above the largest float, about 3.4e38.
    EXPECT_EQ(JsonRead::Float(object, "big", 3.0f), 3.0f);
    EXPECT_EQ(JsonRead::Float(object, "fine"), 0.25f);
}

TEST(JsonReadTest, AmountsAreWholeAndNotNegative) {
    eng::Log::setEcho(false);
    const struct {
        const char* value;
        long long amount;
        // Whether the reading must leave a log line naming the key. Null is silent, like a missing
        // key, but -0.5 is reported although it would cut to 0. Values too large for long long
        // stop at LLONG_MAX, where Int64 would give its fallback.
        bool logged;
    } cases[] = {
        {"150", 150, false},
        {"0", 0, false},
        {"2.7", 2, false},
        {"-5", 0, true},
        {"-0.5", 0, true},
        {"\"100\"", 0, true},
        {"true", 0, true},
        {"[3]", 0, true},
        {"null", 0, false},
        {"9223372036854775807", LLONG_MAX, false},
        {"18446744073709551615", LLONG_MAX, false},
        {"1e30", LLONG_MAX, false},
    };
    for (const auto& c : cases) {
        // A line left by an earlier row would also match the search below.
        eng::Log::clear();
        const Json::Value object = Parsed(std::string("{\"Gold\": ") + c.value + "}");
        EXPECT_EQ(JsonRead::Amount(object, "Gold"), c.amount) << c.value;
        EXPECT_EQ(eng::Log::contains("\"Gold\""), c.logged) << c.value;
    }
    eng::Log::clear();
    EXPECT_EQ(JsonRead::Amount(Parsed("{}"), "Gold"), 0);
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST(JsonReadTest, CurrencyPairsAddWithoutOverflow) {
    eng::Log::setEcho(false);
    const struct {
        const char* reply;
        // A bad half counts as 0 and the other half still stands: -100 and 25 give 25. Sums above
        // INT_MAX stop there, even when both halves are LLONG_MAX and adding them directly would
        // overflow long long.
        int sum;
    } cases[] = {
        {R"({"Gold": 100, "FreeGold": 25})", 125},
        {R"({"Gold": 100})", 100},
        {R"({"Gold": -100, "FreeGold": 25})", 25},
        {R"({"Gold": "lots", "FreeGold": 25})", 25},
        {R"({"Gold": 2147483647, "FreeGold": 1})", INT_MAX},
        {R"({"Gold": 2000000000, "FreeGold": 2000000000})", INT_MAX},
        {R"({"Gold": 9223372036854775807, "FreeGold": 9223372036854775807})", INT_MAX},
        {R"({"Gold": 2147483646, "FreeGold": 0})", 2147483646},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonRead::AmountSum(Parsed(c.reply), "Gold", "FreeGold"), c.sum) << c.reply;
    }
}

TEST(JsonReadTest, ParseRejectsBrokenTextWithoutThrowing) {
    // JsonCpp throws when nesting passes its stack limit, so Parse has to turn that into false as
    // well.
    const std::string deep(5000, '[');
    for (const char* text : {"", "{", "{\"a\": }", "nonsense", deep.c_str()}) {
        // Starts as 5 so that a null afterwards proves the failed parse cleared it.
        Json::Value root(5);
        EXPECT_FALSE(JsonRead::Parse(text, root)) << text;
        EXPECT_TRUE(root.isNull()) << text;
    }
    Json::Value root;
    EXPECT_FALSE(JsonRead::Parse(nullptr, root));
    // Comments are part of the data files' dialect.
    EXPECT_TRUE(JsonRead::Parse("// rows\n{\"a\": 1 /* one */}", root));
    EXPECT_EQ(JsonRead::Int(root, "a"), 1);
    // A length shorter than the text parses only that much.
    EXPECT_TRUE(JsonRead::Parse("[1] trailing", 3, root));
    EXPECT_EQ(root.size(), 1u);
}

} // namespace
