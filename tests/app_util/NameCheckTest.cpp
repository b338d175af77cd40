/*
 * Checks the handling of typed names and of query values. Despite its name, ConvertUnicodeToUTF8
 * takes UTF-8 bytes and yields a record of 16-bit codes with a character count and a display
 * width; the two Hangul checks then work on that record. Broken input must be consumed to its end
 * and yield code 0, which both checks refuse. urlEncode is tested separately.
 */
#include "app/GGCommonUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Decodes a copy held in a heap block of exactly the text and its NUL, so that the address
// sanitizer catches any read past the end.
std::unique_ptr<Tag_UniCodeData> Decode(const std::string& bytes) {
    std::unique_ptr<char[]> exact(new char[bytes.size() + 1]);
    std::memcpy(exact.get(), bytes.c_str(), bytes.size() + 1);
    // The exact copy is freed on return, so the record must own its codes and not point into the
    // input. The caller owns the record.
    return std::unique_ptr<Tag_UniCodeData>(GGCommonUtil::ConvertUnicodeToUTF8(exact.get()));
}

// Takes int because a braced list of char would reject constants such as 0xEA as narrowing where
// char is signed.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int b : bytes) {
        text += static_cast<char>(b);
    }
    return text;
}

std::vector<unsigned> Codes(const Tag_UniCodeData& data) {
    std::vector<unsigned> codes;
    for (int i = 0; i < data.charCount; ++i) {
        codes.push_back(data.CodeAt(i));
    }
    return codes;
}

TEST(NameCheckTest, DecodingAndChecksOfTypedNames) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<unsigned> codes;
        int width;
        bool hangul;
        bool syllables;
    };
    // A decoded multi-byte character counts 2 in width, an ASCII or broken byte 1. EA B0 80 gives
    // 0xA000 + 0x0C00 + 0 = 0xAC00. A four-byte character is not supported: F0 9F 98 is read as a
    // three-byte one, 0x07C0 + 0x18 = 0x07D8, and the leftover 80 becomes 0, so the width is 2 + 1
    // = 3.
    const Case cases[] = {
        {"empty", "", {}, 0, true, true},
        {"ascii", "abc123", {'a', 'b', 'c', '1', '2', '3'}, 6, true, true},
        {"syllable and letter", Bytes({0xEA, 0xB0, 0x80, 'a'}), {0xAC00, 'a'}, 3, true, true},
        {"six syllables",
         Bytes({0xEA, 0xB0, 0x80, 0xEB, 0x82, 0x98, 0xEB, 0x8B, 0xA4, 0xEB, 0x9D, 0xBC, 0xEB, 0xA7, 0x88,
                0xEB, 0xB0, 0x94}),
         {0xAC00, 0xB098, 0xB2E4, 0xB77C, 0xB9C8, 0xBC14},
         12,
         true,
         true},
        {"last syllable", Bytes({0xED, 0x9E, 0xA3}), {0xD7A3}, 2, true, true},
        {"lone consonant", Bytes({0xEA, 0xB0, 0x80, 0xE3, 0x84, 0xB1}), {0xAC00, 0x3131}, 4, true, false},
        {"lone vowel", Bytes({0xE3, 0x85, 0xA3}), {0x3163}, 2, true, false},
        {"two-byte letter", Bytes({0xC3, 0xA9}), {0xE9}, 2, false, false},
        {"space", "a b", {'a', ' ', 'b'}, 3, false, false},
        {"stray continuation", Bytes({0x80, 'a'}), {0, 'a'}, 2, false, false},
        {"truncated three-byte", Bytes({'a', 0xEA, 0xB0}), {'a', 0, 0}, 3, false, false},
        {"truncated two-byte", Bytes({0xC3}), {0}, 1, false, false},
        {"lead without continuation", Bytes({0xEA, 'a', 'b'}), {0, 'a', 'b'}, 3, false, false},
        {"four-byte character", Bytes({0xF0, 0x9F, 0x98, 0x80}), {0x07D8, 0}, 3, false, false},
        {"overlong two-byte", Bytes({0xC0, 0x80}), {0}, 2, false, false},
        {"overlong three-byte", Bytes({0xE0, 0x80, 0x80}), {0}, 2, false, false},
    };
    for (const Case& c : cases) {
        const auto data = Decode(c.bytes);
        EXPECT_EQ(data->readPos, static_cast<int>(c.bytes.size())) << c.label;
        EXPECT_EQ(data->charCount, static_cast<int>(c.codes.size())) << c.label;
        // Each code is stored as two bytes, whatever its length in UTF-8.
        EXPECT_EQ(data->codes.size(), 2 * c.codes.size()) << c.label;
        EXPECT_EQ(Codes(*data), c.codes) << c.label;
        EXPECT_EQ(data->widthCount, c.width) << c.label;
        EXPECT_EQ(GGCommonUtil::IsHangulCheck(data.get()), c.hangul) << c.label;
        // Stricter than the check before it: a lone consonant or vowel passes as Hangul but is not
        // a full syllable.
        EXPECT_EQ(GGCommonUtil::IsChoJwungSungCheck(data.get()), c.syllables) << c.label;
    }
}

TEST(NameCheckTest, ChecksNeverWalkPastTheCodes) {
    // A record whose count claims more characters than its code text holds.
    Tag_UniCodeData forged;
    forged.charCount = 1000;
    // One code, high byte first, is the letter a. Built from a list because a string literal would
    // end at its leading zero byte. The checks must stop after this code and accept it, whatever
    // charCount says.
    forged.codes = Bytes({0x00, 'a'});
    EXPECT_TRUE(GGCommonUtil::IsHangulCheck(&forged));
    EXPECT_TRUE(GGCommonUtil::IsChoJwungSungCheck(&forged));
    EXPECT_FALSE(GGCommonUtil::IsHangulCheck(nullptr));
    EXPECT_FALSE(GGCommonUtil::IsChoJwungSungCheck(nullptr));

    const std::unique_ptr<Tag_UniCodeData> none(GGCommonUtil::ConvertUnicodeToUTF8(nullptr));
    EXPECT_EQ(none->charCount, 0);
    EXPECT_EQ(none->readPos, 0);
}

TEST(NameCheckTest, QueryValuesArePercentEncoded) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Bytes are encoded one by one in lowercase hex, so a Hangul syllable becomes three groups. A
    // space becomes %20, and a literal plus sign is encoded too.
    const Case cases[] = {
        {"", ""},
        {"Player01", "Player01"},
        {"@./-_:", "@./-_:"},
        {"\\", "%5c"},
        {"a b&c=d", "a%20b%26c%3dd"},
        {"100%+?#", "100%25%2b%3f%23"},
        {"\xEA\xB0\x80", "%ea%b0%80"},
        {"\x7F\xFF", "%7f%ff"},
    };
    for (const Case& c : cases) {
        char* encoded = GGCommonUtil::urlEncode(c.text);
        ASSERT_NE(encoded, nullptr) << c.text;
        EXPECT_STREQ(encoded, c.encoded) << c.text;
        // The result comes from the C allocator, so it is released with free, not delete[].
        std::free(encoded);
    }
    EXPECT_EQ(GGCommonUtil::urlEncode(nullptr), nullptr);
}

} // namespace
