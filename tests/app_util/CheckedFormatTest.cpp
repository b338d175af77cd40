/*
 * Checks from a table of cases that a text is filled only when it holds one acceptable conversion
 * of the value's kind.
 */
#include "app/CheckedFormat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* text;
    FormatValue value;
    const char* expected;
};

class CheckedFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CheckedFormatTest, OneConversionOfTheValuesKindIsFilledAnythingElseStaysAsItIs) {
    EXPECT_EQ(CheckedFormat(GetParam().text, GetParam().value), GetParam().expected) << GetParam().text;
}

// An escaped %% is not counted as a conversion. 2.25 is exact in binary, so its tie rounds to
// even, giving 2.2 padded to width 5. A huge width is refused although the kind fits, and a null
// text gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedFormatTest,
    ::testing::Values(FormatCase{"WAVE %d reward", 40, "WAVE 40 reward"},
                      FormatCase{"%i cards", -3, "-3 cards"}, FormatCase{"%s GOLD", "1,500", "1,500 GOLD"},
                      FormatCase{"%-4d|", 7, "7   |"}, FormatCase{"%5.1f", 2.25, "  2.2"},
                      FormatCase{"100%% of %d", 9, "100% of 9"},
                      // Not one conversion of the value's kind: the text as it stands.
                      FormatCase{"%s wins", 5, "%s wins"}, FormatCase{"%d and %d", 1, "%d and %d"},
                      FormatCase{"%n", 1, "%n"}, FormatCase{"%ld", 1, "%ld"}, FormatCase{"%*d", 1, "%*d"},
                      FormatCase{"%999d", 1, "%999d"}, FormatCase{"ends %", 1, "ends %"},
                      FormatCase{"no conversion", 1, "no conversion"}, FormatCase{nullptr, "x", ""}));

} // namespace
