/*
 * Checks the account record on its own, with no engine fixture: how text is bounded when it is
 * copied into fixed char fields, and which values a newly constructed account holds. The text
 * tests feed UTF-8 strings longer than their field and expect a terminated result that never ends
 * inside a character, first through the copy routine with explicit capacities, then through the
 * setters. The defaults test compares a table of numbers, then the strings and the floating-point
 * fields. Other account tests reset to a new account, so a changed default shows up there too.
 */
#include "data/AccountInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// True when the text is whole UTF-8: every lead byte followed by all of its continuation bytes.
bool IsWholeUtf8(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2; 0xEA >> 4 is
        // 0xE, so 3; 0xF0 >> 3 is 0x1E, so 4. A stray continuation byte such as 0x80 matches none
        // of them and gives 0.
        const int length = *p < 0x80           ? 1
                           : (*p >> 5) == 0x6  ? 2
                           : (*p >> 4) == 0xE  ? 3
                           : (*p >> 3) == 0x1E ? 4
                                               : 0;
        if (length == 0) {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            // The terminating zero fails this test as well, so a character cut short by the end of
            // the text returns false before anything past the terminator is read.
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += length;
    }
    return true;
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(AccountTextTest, LongTextsAreCutAtACharacterBoundary) {
    struct Case {
        std::string input;
        std::size_t capacity;
        std::string expected;
    };
    // The capacity counts the terminator, so 32 leaves 31 bytes of text. Ten Hangul take 30, and
    // an eleventh would need 33. "a" and seven emoji take 29, and an eighth would also need 33.
    // With capacity 4, "ab" stays alone because the next character needs three bytes and only one
    // is left.
    const Case cases[] = {
        {Repeat("\xEA\xB0\x80", 20), 32, Repeat("\xEA\xB0\x80", 10)}, // 3-byte Hangul: 30 of 31 bytes
        {Repeat("\xC3\xA9", 20), 32, Repeat("\xC3\xA9", 15)},         // 2-byte: exactly 30
        {"a" + Repeat("\xF0\x9F\x98\x80", 10), 32, "a" + Repeat("\xF0\x9F\x98\x80", 7)}, // 4-byte emoji
        {Repeat("x", 31), 32, Repeat("x", 31)},                                          // fits exactly
        {Repeat("x", 40), 32, Repeat("x", 31)},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4, "\xE6\x97\xA5"}, // a nation field: one character
        {"ab\xE6\x97\xA5", 4, "ab"},
        {"KOREA", 4, "KOR"},
        {"", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        char field[32];
        // Filled with non-zero bytes so that the end of the text has to come from the copy:
        // without its terminator, the comparison below would pick up trailing z's.
        std::memset(field, 'z', sizeof field);
        AccountInfo::CopyText(field, c.capacity, c.input.c_str());
        EXPECT_EQ(std::string(field), c.expected);
        EXPECT_TRUE(IsWholeUtf8(field));
    }
}

TEST(AccountTextTest, TheSettersBoundEachField) {
    AccountInfo account;
    const std::string nick = Repeat("\xEA\xB0\x80", 40);
    account.SetNickName(nick.c_str());
    account.SetNation("\xE6\x97\xA5\xE6\x9C\xAC");
    account.SetLanguage("ENGLISH");
    account.SetRankNation("USA");
    // Null is accepted and empties the field; the default font name does not stay behind.
    account.SetRegularFontName(nullptr);
    account.SetBoldFontName(Repeat("f", 100).c_str());
    // Forty Hangul are 120 bytes; ten whole ones are kept. A length of 31 would mean that the
    // first byte of an eleventh had slipped in, whereas the one-byte letters of the font name do
    // fill all 31.
    EXPECT_EQ(std::strlen(account.NickName), 30u);
    EXPECT_STREQ(account.Nation, "\xE6\x97\xA5");
    EXPECT_STREQ(account.Language, "ENG");
    EXPECT_STREQ(account.RankNation, "USA");
    EXPECT_STREQ(account.RegularFontName, "");
    EXPECT_EQ(std::strlen(account.BoldFontName), 31u);
}

TEST(AccountDefaultsTest, ANewAccountHasTheDocumentedValues) {
    const AccountInfo a;
    // Widening each value to long long lets fields of different integer types share one table and
    // one loop.
    const struct {
        const char* name;
        long long value;
        long long expected;
    } numbers[] = {
        {"LoginType", a.LoginType, -1},
        {"NextLoginType", a.NextLoginType, 0},
        {"PlatformAccountIdx", a.PlatformAccountIdx, 0},
        {"CryptoKey", a.CryptoKey, 0},
        {"Level", a.Level, 1},
        {"MaxExp", a.MaxExp, 1},
        {"XManSlotCount", a.XManSlotCount, 1},
        {"DBNumber", a.DBNumber, 1},
        {"UIDX", a.UIDX, 0},
        {"Bulra", a.Bulra, 0},
        {"OpenedNormalCastle", a.OpenedNormalCastle, 1},
        {"OpenedHardCastle", a.OpenedHardCastle, 1001},
        {"LastNormalCastle", a.LastNormalCastle, 1},
        {"LastHardCastle", a.LastHardCastle, 1001},
        {"CanonLevel", a.CanonLevel, 0},
        {"KangSkill", a.KangSkill, 0},
        {"Reserve1", a.Reserve1, 1},
        {"BGMOn", a.BGMOn, 1},
        {"EffectOn", a.EffectOn, 1},
        {"MarketingPush", a.MarketingPush, 0},
        {"Push", a.Push, 1},
        {"TopBarCardBadge", a.TopBarCardBadge, 0},
        {"LobbyXmanBadge", a.LobbyXmanBadge, 0},
        {"ItemIndex", a.ItemIndex, 0},
        {"SkillIndex", a.SkillIndex, 1},
        {"MaxExtreamWave", a.MaxExtreamWave, 1},
        {"ExtreamStartWave", a.ExtreamStartWave, 1},
        {"LastExtreamWave", a.LastExtreamWave, 1},
        {"ReportExtreamWave", a.ReportExtreamWave, 1},
        {"SalePercent", a.SalePercent, 0},
        {"GemSale", a.GemSale, 0},
        {"ShowADUI", a.ShowADUI, 0},
        {"XManSlotUnlockEffect", a.XManSlotUnlockEffect, 0},
        {"AttendanceDay[7]", a.AttendanceDay[7], 0},
        {"CanFreeXManCardMin", a.CanFreeXManCardMin, 240},
        {"CanFreeGemMin", a.CanFreeGemMin, 240},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names each default that differs.
    for (const auto& n : numbers) {
        EXPECT_EQ(n.value, n.expected) << n.name;
    }
    EXPECT_STREQ(a.Nation, "USA");
    EXPECT_STREQ(a.Language, "EN");
    EXPECT_STREQ(a.NickName, "");
    EXPECT_STREQ(a.RankNation, "");
    EXPECT_STREQ(a.BoldFontName, "NotoSans-Bold.ttf");
    EXPECT_STREQ(a.RegularFontName, "NotoSans-Regular.ttf");
    // Exact comparison is fine for these floats: 0 and 1 are represented exactly and nothing has
    // been computed from them.
    EXPECT_EQ(a.BulraRechargeTimer, 0.0f);
    EXPECT_EQ(a.EventStageStartCountdown, 0.0f);
    EXPECT_EQ(a.EventStageEndCountdown, 0.0f);
    EXPECT_EQ(a.BGMVolume, 1.0f);
    EXPECT_EQ(a.EffecVolume, 1.0f);
    EXPECT_TRUE(a.ItemInfoMap.empty() && a.XmanCardInfoMap.empty() && a.StageInfoMap.empty());
}

} // namespace
