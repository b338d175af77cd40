/*
 * Checks how puzzle pieces are sorted into boards, when a board counts as complete, how many
 * boards are shown and which piece a reward draw gives. The tests work on the one shared
 * PuzzleManager, so the fixture empties it before and after each test. Pieces go in through Add,
 * singly or by way of FillSet. The draw tests seed eng::Random and pin exact results, so they
 * depend on its sequence and on how many values each draw takes from it.
 */
#include "data/PuzzleManager.h"
#include "base/Random.h"

#include <gtest/gtest.h>

namespace {

class PuzzleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        puzzles = PuzzleManager::sharedPuzzleManager();
        puzzles->Init();
    }
    void TearDown() override { puzzles->Init(); }

    void Add(long id, int count = 1, int placed = 0) {
        puzzles->SetPuzzleItemInfo(PuzzleItemInfo{id, count, placed});
    }

    // Every piece of the set, placed unless it is `loose`; `missing` is left out.
    void FillSet(int set, long missing = -1, long loose = -1) {
        // Ids of a board start one above a multiple of 1000: set 2 with its 72 pieces runs from
        // 2001 to 2072.
        const long first = set * 1000L + 1;
        for (long id = first; id < first + PuzzleManager::GetSetSize(set); ++id) {
            if (id != missing) {
                Add(id, 1, id == loose ? 0 : 1);
            }
        }
    }

    // How many values a call took from the random source started at `seed`.
    template <class F> static int DrawsTakenBy(long seed, F call) {
        eng::Random::seed(seed);
        call();
        // The value after the call marks where it stopped. Replaying from the same seed and
        // counting the values before that marker gives the number taken: if the call took two, the
        // marker comes third.
        const long following = eng::Random::next();
        eng::Random::seed(seed);
        int taken = 0;
        // The limit of 64 ends the loop if the marker never turns up. A marker value that also
        // occurs earlier in the sequence would make the count too low.
        while (eng::Random::next() != following && taken < 64) {
            ++taken;
        }
        return taken;
    }

    PuzzleManager* puzzles = nullptr;
};

TEST_F(PuzzleManagerTest, EachIdGoesToTheSetOfItsRange) {
    struct Case {
        long id;
        int set;
    };
    // 1000, 2000 and 3500 lie in no board's range and are kept with the last board.
    const Case cases[] = {{1, 0},    {32, 0},   {999, 0},  {1000, 3}, {1001, 1}, {1999, 1},
                          {2000, 3}, {2001, 2}, {2999, 2}, {3000, 3}, {3001, 3}, {3500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        puzzles->Init();
        Add(c.id, 2);
        EXPECT_EQ(PuzzleManager::GetSetOfPiece(c.id), c.set);
        // Looking at every board shows that the piece was stored in one place only.
        for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
            EXPECT_EQ(puzzles->GetPuzzleSet(set)->count(c.id), set == c.set ? 1u : 0u) << "set " << set;
        }
    }
    EXPECT_EQ(puzzles->GetPuzzleSet(4), nullptr);
    EXPECT_EQ(puzzles->GetPuzzleSet(-1), nullptr);
}

TEST_F(PuzzleManagerTest, AnOwnedPieceTakesOnlyTheNewCount) {
    Add(12, 1, 1);
    // Piece 12 is already there as placed, so this call changes its count from 1 to 5 and its
    // placed value of 0 is ignored.
    Add(12, 5, 0);
    Add(1002, 3, 1);
    const PuzzleItemInfo& placed = puzzles->GetPuzzleSet(0)->at(12);
    EXPECT_EQ(placed.PuzzleItemNum, 5);
    EXPECT_EQ(placed.IsSet, 1) << "a new count keeps the piece on its board";
    const PuzzleItemInfo& fresh = puzzles->GetPuzzleSet(1)->at(1002);
    EXPECT_EQ(fresh.PuzzleItemNum, 3);
    EXPECT_EQ(fresh.IsSet, 1) << "a new piece is stored whole";
}

TEST_F(PuzzleManagerTest, InitEmptiesEveryBoard) {
    Add(1);
    Add(1001);
    Add(3128);
    puzzles->Init();
    for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
        EXPECT_TRUE(puzzles->GetPuzzleSet(set)->empty());
    }
    // Init clears the shared object in place, so pointers to the manager stay valid.
    EXPECT_EQ(PuzzleManager::sharedPuzzleManager(), puzzles);
}

TEST_F(PuzzleManagerTest, ANewPieceIsOneNotYetPlacedOnAnyBoard) {
    EXPECT_FALSE(puzzles->IsNewPuzzleItem());
    Add(5, 1, 1);
    Add(2010, 2, 1);
    EXPECT_FALSE(puzzles->IsNewPuzzleItem());
    // One loose piece is enough, even on the last board and after placed pieces on others. The
    // count of 2 on piece 2010 did not make it new.
    Add(3127, 1, 0);
    EXPECT_TRUE(puzzles->IsNewPuzzleItem());
}

TEST_F(PuzzleManagerTest, ASetIsCompleteWhenItHoldsAllItsPiecesPlaced) {
    FillSet(2);
    EXPECT_TRUE(puzzles->IsSetComplete(2));
    EXPECT_FALSE(puzzles->IsSetComplete(1));

    puzzles->Init();
    // Piece 2040 is held but not placed, so the number of pieces alone must not decide.
    FillSet(2, -1, 2040);
    EXPECT_FALSE(puzzles->IsSetComplete(2)) << "72 pieces, one loose";

    puzzles->Init();
    FillSet(3, 3128);
    EXPECT_FALSE(puzzles->IsSetComplete(3)) << "127 of 128";
    Add(3128, 1, 1);
    EXPECT_TRUE(puzzles->IsSetComplete(3));

    for (int set : {-1, 4, 100}) {
        EXPECT_FALSE(puzzles->IsSetComplete(set)) << set;
    }
}

TEST_F(PuzzleManagerTest, ShownBoardsFollowTheHighestSetHoldingAPiece) {
    struct Case {
        long id; // the one piece held; 0 for none
        int shown;
    };
    // The count is the set number plus one, and 1 when nothing is held. Id 1000 is kept with set
    // 3, so it shows all 4 boards although its number is below 1001.
    const Case cases[] = {{0, 1}, {7, 1}, {1001, 2}, {2072, 3}, {3001, 4}, {1000, 4}};
    for (const Case& c : cases) {
        puzzles->Init();
        if (c.id != 0) {
            Add(c.id);
        }
        EXPECT_EQ(puzzles->GetShowPuzzleCount(), c.shown) << c.id;
    }
    puzzles->Init();
    Add(3001);
    Add(1);
    EXPECT_EQ(puzzles->GetShowPuzzleCount(), 4) << "earlier boards do not lower the count";
}

TEST_F(PuzzleManagerTest, SuccessiveRewardsOnAFreshAccountFollowThePinnedSequence) {
    // srand48(2024) then lrand48() % 32 + 1; the fourth draw repeats an owned piece and is drawn again.
    const long expected[] = {19, 21, 15, 6, 7, 14, 3, 31};
    eng::Random::seed(2024);
    for (long id : expected) {
        const long drawn = puzzles->GetPuzzleItemIdx();
        EXPECT_EQ(drawn, id);
        // Each drawn piece is stored, though not placed, before the next draw. Without this the
        // repeated value would be accepted and the sequence would differ from the pinned one.
        Add(drawn);
    }
}

struct DrawCase {
    // The one piece the account lacks, -1 for none; every board before its own is full.
    long missing;
    long seed;
    long result;
    int draws;
};

class PuzzleDrawTest : public PuzzleManagerTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(PuzzleDrawTest, DrawsOnTheFirstBoardNotFullWithItsNumberOfTries) {
    const DrawCase& c = GetParam();
    for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
        // An id lies in one board only, so the other boards come out full.
        FillSet(set, c.missing);
    }
    // Starts at -1 because 0 is a real answer: it means that the draw gave nothing.
    long result = -1;
    const int draws = DrawsTakenBy(c.seed, [&] { result = puzzles->GetPuzzleItemIdx(); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(draws, c.draws);
}

// The rows with result 0 show the full number of tries on each board: five, three, one and one.
// With seed 7 the second try hits piece 17, so only two values are taken. When every board is full
// no value is taken at all.
INSTANTIATE_TEST_SUITE_P(PinnedSeeds, PuzzleDrawTest,
                         ::testing::Values(DrawCase{17, 1, 0, 5}, DrawCase{17, 7, 17, 2},
                                           DrawCase{1033, 1, 0, 3}, DrawCase{1033, 40, 1033, 3},
                                           DrawCase{2050, 1, 0, 1}, DrawCase{2050, 3, 2050, 1},
                                           DrawCase{3100, 1, 0, 1}, DrawCase{3100, 82, 3100, 1},
                                           DrawCase{-1, 1, 0, 0}));

TEST_F(PuzzleManagerTest, NeverDrawsFromALaterBoardWhileTheFirstLacksAPiece) {
    FillSet(0, 17);
    int found = 0;
    int empty = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        eng::Random::seed(seed);
        const long drawn = puzzles->GetPuzzleItemIdx();
        ASSERT_TRUE(drawn == 0 || drawn == 17) << "seed " << seed << " drew " << drawn;
        ++(drawn == 0 ? empty : found);
    }
    // Five tries at 1 in 32: most rewards offer nothing.
    EXPECT_EQ(found, 47);
    EXPECT_EQ(empty, 253);
}

} // namespace
