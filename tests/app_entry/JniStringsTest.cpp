/*
 * Checks text conversion between UTF-8 and UTF-16 in both directions: valid text must survive a
 * round trip, and malformed input must turn into U+FFFD.
 */
#include "java/JniStrings.h"

#include <gtest/gtest.h>

namespace {

using eng::JniStrings;

TEST(JniStrings, RoundTripsTextOutsideTheBasicPlane) {
    const std::string text = "h\xC3\xA9llo \xE4\xB8\xAD \xF0\x9F\x98\x80"; // "héllo 中 😀"
    const std::u16string utf16 = JniStrings::utf8ToUtf16(text);
    EXPECT_EQ(utf16, u"h\u00E9llo \u4E2D \U0001F600");
    // Five letters, two spaces and the Chinese character take one unit each, the emoji two: 10.
    EXPECT_EQ(utf16.size(), 10u) << "the emoji is a surrogate pair";
    EXPECT_EQ(JniStrings::utf16ToUtf8(utf16), text);
}

TEST(JniStrings, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each rejected byte yields its own U+FFFD, so a bad four-byte sequence gives four, while
    // valid characters beside it are kept.
    const Case cases[] = {
        {"a\xFF!", u"a\uFFFD!"},                           // not a lead byte
        {"\xC3", u"\uFFFD"},                               // cut short
        {"\xC3(", u"\uFFFD("},                             // missing continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniStrings::utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    }
    EXPECT_EQ(JniStrings::utf16ToUtf8(std::u16string(u"x") + char16_t(0xD800) + u"y"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(JniStrings::utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

} // namespace
