/*
 * Checks the key table and the lookup over it: indexes 0 to 363 are keys, 364 is an empty entry,
 * and 365 to 383 are language names, which the lookup must not hand out.
 */
#include "app/PacketKeyTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>

namespace {

TEST(PacketKeyTableTest, TableHoldsKeysThenLanguageNames) {
    EXPECT_EQ(std::size(PacketKeyTable), 384u);
    EXPECT_STREQ(PacketKeyTable[363], "AccountID");
    EXPECT_STREQ(PacketKeyTable[364], "");
    EXPECT_STREQ(PacketKeyTable[365], "English");
    EXPECT_STREQ(PacketKeyTable[375], "Korean");
    EXPECT_STREQ(PacketKeyTable[383], "Hindi");
}

TEST(PacketKeyTableTest, NameGivesTheKeyOrNullOutsideTheKeys) {
    struct Case {
        int index;
        const char* expected;
    };
    // Index 0 is a key with empty text, while 364 is outside the keys and gives null; EXPECT_STREQ
    // tells the two apart.
    const Case cases[] = {
        {0, ""},
        {1, "ErrorCode"},
        {2, "ErrorMsg"},
        {53, "CryptoKey"},
        {69, "EffecVolume"},
        {78, "Bulra"},
        {82, "BulraTime"},
        {275, "LevelAP"},
        {276, "LevelAP"},
        {277, "LevelAP"},
        {343, "randomSeed"},
        {358, "IntroList"},
        {363, "AccountID"},
        {364, nullptr},
        {365, nullptr},
        {383, nullptr},
        {384, nullptr},
        {-1, nullptr},
        {INT_MIN, nullptr},
        {INT_MAX, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(PacketKeyName(c.index), c.expected) << c.index;
    }
}

// Callers may read the table directly; both ways must give the very same text.
TEST(PacketKeyTableTest, NameReturnsTheTableEntryItself) {
    for (int index = 0; index <= kPacketKeyLast; ++index) {
        // EXPECT_EQ on two char pointers compares addresses, so an equal text stored elsewhere
        // would fail.
        EXPECT_EQ(PacketKeyName(index), PacketKeyTable[index]) << index;
    }
}

} // namespace
