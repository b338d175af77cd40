/*
 * Runs Random side by side with the C library's srand48 and lrand48, then checks that clock
 * seeding follows the test clock.
 */
#include "EngineTest.h"

#include "base/Random.h"

#include <cstdlib>

using namespace eng;

namespace {

class RandomTest : public testing_support::EngineTest {};

TEST_F(RandomTest, ReproducesTheCLibrarySequenceForAFixedSeed) {
    // Zero, a negative seed and 2^31 - 1 cover the edges of a signed 32-bit seed.
    for (long seed : {0L, 1L, 42L, 1700000000L, -5L, 0x7FFFFFFFL}) {
        Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(Random::next(), lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST_F(RandomTest, RealDrawsScaleTheThirtyOneBitValue) {
    Random::seed(7);
    srand48(7);
    const long raw = lrand48();
    // Dividing by 2^31 maps the draw to 0 or more and below 1.
    EXPECT_DOUBLE_EQ(Random::nextReal(), raw / 2147483648.0);
}

TEST_F(RandomTest, ReseedingFromTheClockReplaysTheSameDraws) {
    Random::seedFromTimeOfDay();
    const long first = Random::next();
    Random::seedFromTimeOfDay();
    EXPECT_EQ(Random::next(), first);
    // The test clock stands still until this call, so both seedings above used the same time.
    clock->advance(1);
    Random::seedFromTimeOfDay();
    EXPECT_NE(Random::next(), first);
}

} // namespace
