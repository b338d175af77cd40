#include "app/CheckedFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
    const char* text;
    FormatValue value;
    std::string shown;
};

class CheckedFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CheckedFormatTest, FillsOnlyTheExpectedConversionElseShowsTheRawText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(CheckedFormat(c.text, c.value), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedFormatTest,
    testing::Values(
        FormatCase{"Price %s", "1,200", "Price 1,200"}, FormatCase{"%d gems short", 7, "7 gems short"},
        FormatCase{"Lv.%02d", 3, "Lv.03"}, FormatCase{"%i left", -2, "-2 left"},
        FormatCase{"%.1f%%", 12.25, "12.2%"}, FormatCase{"50%% off: %d", 30, "50% off: 30"},
        FormatCase{"no conversion", 5, "no conversion"}, FormatCase{"", 5, ""}, FormatCase{nullptr, 5, ""},
        // The conversion does not fit the value: the text as it stands.
        FormatCase{"Price %d", "1,200", "Price %d"}, FormatCase{"%s gems", 7, "%s gems"},
        FormatCase{"%f", 7, "%f"},
        // More than one conversion, or one printf would read past its argument for.
        FormatCase{"%d of %d", 1, "%d of %d"}, FormatCase{"%s%s", "x", "%s%s"}, FormatCase{"%n%d", 1, "%n%d"},
        FormatCase{"%ld", 1, "%ld"}, FormatCase{"%*d", 1, "%*d"}, FormatCase{"%x", 1, "%x"},
        FormatCase{"cut %", 1, "cut %"}, FormatCase{"%-5d|", 42, "42   |"},
        // A width or precision of more than two digits could ask for any amount of output.
        FormatCase{"%999999999d", 1, "%999999999d"}, FormatCase{"%.500f", 1.0, "%.500f"}));

} // namespace
