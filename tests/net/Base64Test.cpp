#include "net/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Pair {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10 (one per length modulo 3, twice), plus "+" and "/":
// FF EF = 111111 111110 1111(00) -> 63 62 60 -> "/+8=".
const Pair kPairs[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFF\xEF", "/+8="},
};

TEST(Base64Test, EncodesAndDecodesKnownPairs) {
    for (const Pair& pair : kPairs) {
        EXPECT_EQ(Base64::Encode(pair.bytes), pair.text) << pair.text;
        EXPECT_EQ(Base64::Decode(pair.text), pair.bytes) << pair.text;
    }
}

struct LenientCase {
    const char* text;
    std::string bytes;
};

// Characters outside the alphabet are skipped without touching the decoder's state, and padding is
// never checked.
const LenientCase kLenientCases[] = {
    {"Zm9vYg", "foob"},           // no padding
    {"Zm9v\r\nYmFy\n", "foobar"}, // line breaks
    {" Zm 9v\tYm E= ", "fooba"},  // spaces and tabs
    {"Zg=", "f"},                 // short padding
    {"=Z=g=", "f"},               // padding anywhere
    {"Zm-9_v", "foo"},            // the URL-safe alphabet's characters are not ours
    {"Zm9vY", "foo"},             // a single leftover character gives nothing
    {"Zm9vYmE", "fooba"},         // three leftover characters give two bytes
    {"\x80\xC3\xA9Zg", "f"},      // bytes above 0x7F are not in the alphabet
    {"====\n", ""},
};

TEST(Base64Test, DecodeSkipsCharactersOutsideTheAlphabet) {
    for (const LenientCase& c : kLenientCases)
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    for (size_t length = 254; length <= 256; ++length) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
    }
}

// Whatever stands between the groups or inside one, the bytes come out as from the clean text, also
// decoded in place: the decoder's whole-group pass and its character-by-character pass agree at every
// position.
TEST(Base64Test, ACharacterOutsideTheAlphabetAnywhereChangesNothing) {
    std::string bytes;
    for (int b = 0; b < 50; ++b)
        bytes += static_cast<char>(b * 37 + 11);
    const std::string text = Base64::Encode(bytes);
    for (const char* noise : {"\n", "=", " \r\n", "*"}) {
        for (size_t at = 0; at <= text.size(); ++at) {
            const std::string noisy = text.substr(0, at) + noise + text.substr(at);
            EXPECT_EQ(Base64::Decode(noisy), bytes) << "noise at " << at;
            std::string inPlace = noisy;
            inPlace.resize(Base64::Decode(inPlace, inPlace.data(), inPlace.size()));
            EXPECT_EQ(inPlace, bytes) << "in place, noise at " << at;
        }
    }
}

// A buffer too small takes the first bytes and nothing past its end.
TEST(Base64Test, DecodeIntoABufferStopsAtItsCapacity) {
    const std::string text = Base64::Encode("foobar and more");
    for (size_t capacity = 0; capacity <= 16; ++capacity) {
        std::string out(20, '#');
        const size_t written = Base64::Decode(text, out.data(), capacity);
        EXPECT_EQ(written, std::min<size_t>(capacity, 15)) << capacity;
        EXPECT_EQ(out.substr(0, written), std::string("foobar and more").substr(0, written)) << capacity;
        EXPECT_EQ(out.substr(written), std::string(20 - written, '#')) << capacity;
    }
}

} // namespace
