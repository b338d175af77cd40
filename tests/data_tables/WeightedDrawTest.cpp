/*
 * Checks the weighted lookups by fixing the random draw beforehand. A test sets the weights or
 * loads the tables, seeds the generator for a chosen draw, and then makes one lookup; a further
 * lookup needs a new seeding.
 */
#include "DataTablesTest.h"

#include "base/Random.h"

namespace {

// A seed whose first draw, taken modulo 10000, is `band`: the lookups draw exactly once.
long SeedDrawing(int band) {
    // Seeds again after a match, because trying the seed used up its first draw. The band must lie
    // in 0 to 9999, or no remainder can match.
    for (long seed = 0;; ++seed) {
        eng::Random::seed(seed);
        if (eng::Random::next() % 10000 == band) {
            eng::Random::seed(seed);
            return seed;
        }
    }
}

class WeightedDrawTest : public DataTablesTest {};

TEST_F(WeightedDrawTest, DiceFacesTakeTheirBandsWithTheLowerBoundIncluded) {
    data().m_mapItemDiceRate = {{1, 5000}, {6, 5000}};
    const struct {
        int draw;
        int face;
    } cases[] = {{0, 1}, {4999, 1}, {5000, 6}, {9999, 6}};
    for (const auto& c : cases) {
        SeedDrawing(c.draw);
        EXPECT_EQ(data().GetItemDiceNum(), c.face) << "draw " << c.draw;
    }
}

TEST_F(WeightedDrawTest, DrawsBeyondTheWeightsGiveFaceOneOrNoXMan) {
    // The weights reach only 6000, so a draw of 7000 lies past both bands.
    data().m_mapItemDiceRate = {{2, 3000}, {5, 3000}};
    SeedDrawing(7000);
    EXPECT_EQ(data().GetItemDiceNum(), 1);

    data().m_mapItemDiceRate.clear();
    SeedDrawing(0);
    EXPECT_EQ(data().GetItemDiceNum(), 1);

    loadAll();
    // Castle 3 gives one X-Man a band of 2500.
    SeedDrawing(2499);
    EXPECT_EQ(data().GetNormalStageRandomXMan(3), 73000500);
    SeedDrawing(2500);
    EXPECT_EQ(data().GetNormalStageRandomXMan(3), 0);
}

TEST_F(WeightedDrawTest, StageXManBandsFollowTheColumnOrder) {
    loadAll();
    // Castle 2: 3000, 3000 and 4000 wide.
    const struct {
        int draw;
        int xman;
    } cases[] = {{2999, 73000100}, {3000, 73000300}, {5999, 73000300}, {6000, 73000400}, {9999, 73000400}};
    for (const auto& c : cases) {
        SeedDrawing(c.draw);
        EXPECT_EQ(data().GetNormalStageRandomXMan(2), c.xman) << "draw " << c.draw;
    }
}

} // namespace
