/*
 * Checks the ranking of one block of ten waves, first with a table of offered waves and the places
 * expected from them, then by nickname where two waves are equal.
 */
#include "scenes/ExtremeBlockRanks.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

struct Case {
    const char* name;
    int block;
    std::vector<int> offered;
    std::vector<int> listed;
};

TEST(ExtremeBlockRanksTest, KeepsTheThreeBestOfTheBlockInOrder) {
    // Block 31 covers waves 31 to 40, so 30 and 41 drop out. The last block starts six below
    // INT_MAX, so its tenth wave would not fit an int.
    const std::vector<Case> cases = {
        {"four in one block", 1, {5, 3, 8, 4}, {8, 5, 4}},
        {"others' blocks are ignored", 31, {37, 41, 30, 33, 31}, {37, 33, 31}},
        {"a tie goes behind the one met first", 11, {15, 15, 12}, {15, 15, 12}},
        {"no better than all three", 11, {19, 18, 17, 17}, {19, 18, 17}},
        {"waves a reply may carry", 1, {0, -4, INT_MIN, INT_MAX, 2}, {2}},
        {"the last block the table can hold", 2147483641, {INT_MAX}, {INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtremeBlockRanks ranks(c.block);
        int order = 0;
        for (const int wave : c.offered) {
            ranks.Offer(wave, std::to_string(order++));
        }
        std::vector<int> listed;
        for (const auto& place : ranks.GetPlaces()) {
            // An unfilled place has no positive wave, so a short list compares without padding.
            if (place.wave > 0) {
                listed.push_back(place.wave);
            }
        }
        EXPECT_EQ(listed, c.listed);
    }
}

TEST(ExtremeBlockRanksTest, AnEqualWaveKeepsTheEarlierPlayerInFront) {
    ExtremeBlockRanks ranks(31);
    ranks.Offer(37, "friend");
    ranks.Offer(33, "ranked");
    // The second 37 goes behind the first but still ahead of 33.
    ranks.Offer(37, "later");
    EXPECT_EQ(ranks.GetPlaces()[0].nickName, "friend");
    EXPECT_EQ(ranks.GetPlaces()[1].nickName, "later");
    EXPECT_EQ(ranks.GetPlaces()[2].nickName, "ranked");
}

} // namespace
