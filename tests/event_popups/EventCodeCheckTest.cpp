// The local check of a typed code: capitals for "a" to "z" only, the whole text or only its first bytes.
#include "popups/social/EventCodeCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kWholeText = std::string::npos;

struct CodeCase {
    const char* label;
    std::string typed;
    std::size_t comparedBytes;
    bool matches;
};

class EventCodeCheckTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EventCodeCheckTest, ComparesTheCapitalisedTextWithTheCode) {
    EXPECT_EQ(EventCodeCheck::Matches(GetParam().typed, "WALLSTRONG", GetParam().comparedBytes),
              GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventCodeCheckTest,
    ::testing::Values(CodeCase{"Exact", "WALLSTRONG", kWholeText, true},
                      CodeCase{"LowerCase", "wallstrong", kWholeText, true},
                      CodeCase{"MixedCase", "WallStrong", kWholeText, true},
                      CodeCase{"Empty", "", kWholeText, false},
                      CodeCase{"Shorter", "WALLSTRON", kWholeText, false},
                      CodeCase{"TrailingText", "WALLSTRONG1", kWholeText, false},
                      CodeCase{"TrailingSpace", "WALLSTRONG ", kWholeText, false},
                      CodeCase{"TrailingTextOutsideTheComparedBytes", "wallstrong and more", 10, true},
                      CodeCase{"ShorterThanTheComparedBytes", "WALLSTRON", 10, false},
                      CodeCase{"EmptyWithComparedBytes", "", 10, false},
                      // "ä" is no letter of "a" to "z": its bytes stay as they are.
                      CodeCase{"LetterOutsideAToZ", "w\xc3\xa4llstrong", kWholeText, false},
                      CodeCase{"DigitForLetter", "WALLSTR0NG", kWholeText, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(EventCodeCheck, DigitsOfACodeMatchThemselves) {
    EXPECT_TRUE(EventCodeCheck::Matches("turret2048", "TURRET2048"));
    EXPECT_FALSE(EventCodeCheck::Matches("turret204", "TURRET2048"));
}

} // namespace
