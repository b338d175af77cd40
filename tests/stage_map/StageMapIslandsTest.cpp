/*
 * Checks which islands of the stage map are shown and which one is to be unlocked, without running
 * a scene. Both functions under test return a flag for each island and the index of the island to
 * unlock, or -1 for none. The first five castles belong to no island; after them an island begins
 * every five castles up to 100 and every ten from 101 on.
 */
#include "scenes/StageMapIslands.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Islands 0 to 18 begin at castles 6 to 96 and islands 19 to 23 at castles 101 to 141, so castle
// 150 shows them all.
constexpr int kIslands = 24;

// Castle n opens at level n / 5 + 1 (castle 6: 2, castle 11: 3, castle 101: 21, castle 111: 23).
int Limit(int castle) {
    return castle / 5 + 1;
}

// The islands shown, as indexes.
std::vector<int> Shown(const StageMapIslands::Reveal& reveal) {
    std::vector<int> shown;
    for (std::size_t k = 0; k < reveal.shown.size(); ++k) {
        if (reveal.shown[k]) {
            shown.push_back(static_cast<int>(k));
        }
    }
    return shown;
}

// Both ends are included.
std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int k = first; k <= last; ++k) {
        range.push_back(k);
    }
    return range;
}

// newest is a castle's number. areaEffect asks for the island whose limit equals the level to be
// unlocked instead of simply shown.
struct OpenedCase {
    const char* name;
    int newest;
    int level;
    bool areaEffect;
    std::vector<int> shown;
    int unlock;
};

void PrintTo(const OpenedCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenedCastlesTest : public ::testing::TestWithParam<OpenedCase> {};

TEST_P(OpenedCastlesTest, ShowsTheAreasUpToTheNewestCastleThatTheLevelOpens) {
    const OpenedCase& c = GetParam();
    const StageMapIslands::Reveal reveal =
        StageMapIslands::ForOpenedCastles(c.newest, c.level, c.areaEffect, kIslands, Limit);
    EXPECT_EQ(reveal.shown.size(), static_cast<std::size_t>(kIslands));
    EXPECT_EQ(Shown(reveal), c.shown);
    EXPECT_EQ(reveal.unlock, c.unlock);
}

// For castle 30 at level 3, islands 0, 1 and 2 have the limits 2, 3 and 4, so the walk stops
// before island 2. Without the effect islands 0 and 1 are shown; with it, island 1 is left out of
// the shown ones and returned as the one to unlock.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedCastlesTest,
    ::testing::Values(OpenedCase{"FirstArea", 5, 50, false, {}, -1},
                      OpenedCase{"CastleSixBeginsIslandZero", 6, 2, false, {0}, -1},
                      OpenedCase{"CastleSixBelowItsLevel", 6, 1, false, {}, -1},
                      OpenedCase{"WalkStopsAtTheFirstIslandAboveTheLevel", 30, 3, false, {0, 1}, -1},
                      OpenedCase{"RiseToExactlyALimitUnlocksThatIsland", 30, 3, true, {0}, 1},
                      OpenedCase{"RisePastEveryLimit", 30, 9, true, Range(0, 4), -1},
                      OpenedCase{"RiseBelowTheNextLimit", 30, 1, true, {}, -1},
                      OpenedCase{"CastleHundred", 100, 50, false, Range(0, 18), -1},
                      OpenedCase{"DoorCastlesOpenEveryTen", 111, 50, false, Range(0, 20), -1},
                      OpenedCase{"DoorIslandAtItsLevel", 111, 23, true, Range(0, 19), 20},
                      OpenedCase{"LastCastle", 150, 99, false, Range(0, 23), -1},
                      OpenedCase{"PastTheMapsIslands", 400, 99, false, Range(0, 23), -1}),
    [](const auto& info) { return std::string(info.param.name); });

// index is the castle's number less one, so castle 6 has index 5.
struct PendingCase {
    const char* name;
    int index;
    int level;
    std::vector<int> shown;
    int unlock;
};

void PrintTo(const PendingCase& c, std::ostream* out) {
    *out << c.name;
}

class PendingCastleTest : public ::testing::TestWithParam<PendingCase> {};

TEST_P(PendingCastleTest, ShowsTheIslandsBeforeTheNewCastleAndUnlocksTheOneItOpens) {
    const PendingCase& c = GetParam();
    // The 2 is the level the new castle asks for, which is why the cases use levels 1 and 2 around
    // it.
    const StageMapIslands::Reveal reveal = StageMapIslands::ForPendingCastle(c.index, c.level, 2, kIslands);
    EXPECT_EQ(Shown(reveal), c.shown);
    EXPECT_EQ(reveal.unlock, c.unlock);
}

// The level matters just for the island to unlock: castle 100 shows islands 0 to 18 even at level
// 1. Castle 7 lies in an area already begun, so it unlocks nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PendingCastleTest,
                         ::testing::Values(PendingCase{"CastleTwo", 1, 9, {}, -1},
                                           PendingCase{"CastleFive", 4, 9, {}, -1},
                                           PendingCase{"CastleSixAtItsLevel", 5, 2, {}, 0},
                                           PendingCase{"CastleSixBelowItsLevel", 5, 1, {}, -1},
                                           PendingCase{"CastleSevenInABegunArea", 6, 1, {0}, -1},
                                           PendingCase{"CastleSixteen", 15, 2, {0, 1}, 2},
                                           PendingCase{"CastleHundred", 99, 1, Range(0, 18), -1},
                                           PendingCase{"CastleHundredAndOne", 100, 2, Range(0, 18), 19},
                                           PendingCase{"CastleHundredAndTwo", 101, 1, Range(0, 19), -1},
                                           PendingCase{"CastleHundredAndEleven", 110, 2, Range(0, 19), 20},
                                           PendingCase{"CastleOneWouldOpenNoIsland", 0, 9, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageMapIslandsTest, AMapOfFewerIslandsShowsNoIslandPastItsEnd) {
    // Index 120 is castle 121, which begins island 21. With 15 islands the last index is 14, so
    // the shown ones end there and nothing is unlocked.
    const StageMapIslands::Reveal reveal = StageMapIslands::ForPendingCastle(120, 9, 2, 15);
    EXPECT_EQ(Shown(reveal), Range(0, 14));
    EXPECT_EQ(reveal.unlock, -1);
}

} // namespace
