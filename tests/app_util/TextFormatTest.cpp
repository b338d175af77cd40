/*
 * Checks that filling a printf-style text is all or nothing: a text whose conversions fit their
 * values is filled, any other comes back as written with a log line. One parameterised test runs
 * each table row through Format and then reads the log, and a separate test covers the byte bound,
 * both for Cut and for a filled text.
 */
#include "app/TextFormat.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    const char* label;
    const char* format;
    std::vector<TextFormat::Value> values;
    std::string expected;
    // Whether the call must log a line holding "TextFormat"; a null format gives an empty text
    // without one.
    bool logged;
};

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, FillsOnlyConversionsThatFitTheirValues) {
    eng::Log::setEcho(false);
    // The log is shared by all rows, so a line from an earlier one would satisfy the check below.
    eng::Log::clear();
    const FormatCase& c = GetParam();
    EXPECT_EQ(TextFormat::Format(c.format, c.values), c.expected);
    EXPECT_EQ(eng::Log::contains("TextFormat"), c.logged);
}

// One misfit keeps the whole text: "%s and %s" with one value does not fill even the first, and
// "%.1f%%" keeps its doubled sign. Spare values are no misfit. The label becomes the test's name,
// so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFormatTest,
    ::testing::Values(FormatCase{"Nickname", "Delete %s?", {"Ari"}, "Delete Ari?", false},
                      FormatCase{
                          "NicknameHoldsConversions", "Delete %s?", {"%n%s%x"}, "Delete %n%s%x?", false},
                      FormatCase{"TwoNumbersWithWidth", "%02d / %4d", {7, 57}, "07 /   57", false},
                      FormatCase{"PerCentSign", "100%% of %d", {3}, "100% of 3", false},
                      FormatCase{"NoConversionLeavesValuesOut", "Stars", {12, 57}, "Stars", false},
                      FormatCase{"NumberWhereTextIsAsked", "Delete %s?", {5}, "Delete %s?", true},
                      FormatCase{"TextWhereNumberIsAsked", "Goal %d", {"Ari"}, "Goal %d", true},
                      FormatCase{"MoreConversionsThanValues", "%s and %s", {"Ari"}, "%s and %s", true},
                      FormatCase{"WritingConversion", "Ari%n", {1}, "Ari%n", true},
                      FormatCase{"LongModifier", "%ld points", {1}, "%ld points", true},
                      FormatCase{"HugeWidth", "%999999999d", {1}, "%999999999d", true},
                      FormatCase{"TrailingPerCent", "50%", {}, "50%", true},
                      FormatCase{"NullFormat", nullptr, {"Ari"}, "", false},
                      FormatCase{"PriceWithCommas", "Price %s", {"1,200"}, "Price 1,200", false},
                      FormatCase{"ZeroPaddedLevel", "Lv.%02d", {3}, "Lv.03", false},
                      FormatCase{"NegativeNumberAsI", "%i left", {-2}, "-2 left", false},
                      FormatCase{"LeftAligned", "%-5d|", {42}, "42   |", false},
                      FormatCase{"EmptyText", "", {5}, "", false},
                      FormatCase{"RealConversion", "%.1f%%", {12}, "%.1f%%", true},
                      FormatCase{"HexConversion", "%x", {1}, "%x", true},
                      FormatCase{"WidthFromTheArguments", "%*d", {1}, "%*d", true},
                      FormatCase{"HugePrecision", "%.500d", {1}, "%.500d", true}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.label; });

TEST(TextFormatCutTest, KeepsWholeCharactersWithinTheBound) {
    // "가" is three bytes: a cut inside it backs off to its start.
    const std::string text = "ab\xEA\xB0\x80"
                             "cd";
    // Four bytes would keep two of the character's three, so the cut falls back to 2; five bytes
    // end exactly behind it.
    EXPECT_EQ(TextFormat::Cut(text, 4), "ab");
    EXPECT_EQ(TextFormat::Cut(text, 5), "ab\xEA\xB0\x80");
    EXPECT_EQ(TextFormat::Cut(text, 100), text);

    // Unbounded, the text would be 7 + 400 + 1 = 408 bytes. Its characters are single bytes, so
    // the cut lands exactly on the bound.
    const std::string longName(400, 'x');
    EXPECT_EQ(TextFormat::Format("Delete %s?", {longName}).size(), TextFormat::kMaxBytes);
}

} // namespace
