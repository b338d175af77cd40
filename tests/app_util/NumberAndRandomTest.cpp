/*
 * Checks the grouping of amounts with commas and the random draws over integer and real ranges.
 * The draw tests seed the engine's generator and the C library's 48-bit one alike and expect the
 * same sequence, so a call to RangeRand or fgRangeRand has to use up exactly one draw.
 */
#include "EngineTest.h"
#include "app/GGCommonUtil.h"
#include "base/Random.h"

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

class NumberAndRandomTest : public testing_support::EngineTest {};

TEST_F(NumberAndRandomTest, AmountsAreRoundedAndGroupedInThrees) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {7, "7"},
        {999.0, "999"},
        {1000, "1,000"},
        {65535, "65,535"},
        {1234567.4, "1,234,567"},
        {4294967295.0, "4,294,967,295"},
        {1e20, "100,000,000,000,000,000,000"},
        // No caller passes a negative amount; the sign stays outside the groups.
        {-123, "-123"},
        {-1234, "-1,234"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GGCommonUtil::AddComma(c.amount), c.text) << c.amount;
    }
}

TEST_F(NumberAndRandomTest, TheLargestAmountFitsTheBuffer) {
    const char* text = GGCommonUtil::AddComma(DBL_MAX);
    // 309 digits and 102 commas.
    EXPECT_EQ(std::strlen(text), 411u);
    // 309 digits divide evenly by three, so the first group is a full one.
    EXPECT_EQ(std::string(text, 4), "179,");
}

TEST_F(NumberAndRandomTest, InPlaceGroupingNeedsRoomForTheCommas) {
    struct Case {
        const char* text;
        std::size_t capacity;
        const char* expected;
        bool logged;
    };
    // The capacity includes the terminating NUL. "1,234" takes 5 characters plus one, so 6 is
    // enough, while 5 leaves the text ungrouped and logs a line.
    const Case cases[] = {
        {"", 8, "", false},          {"123", 8, "123", false},  {"1234567", 10, "1,234,567", false},
        {"1234", 6, "1,234", false}, {"1234", 5, "1234", true},
    };
    for (const Case& c : cases) {
        eng::Log::clear();
        char buffer[32] = {};
        std::strcpy(buffer, c.text);
        GGCommonUtil::AddComma(buffer, c.capacity);
        EXPECT_STREQ(buffer, c.expected) << c.text << " in " << c.capacity;
        EXPECT_EQ(eng::Log::contains("AddComma"), c.logged) << c.text << " in " << c.capacity;
    }
}

TEST_F(NumberAndRandomTest, RangeDrawsMatchTheCLibraryGenerator) {
    struct Case {
        int a;
        int b;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {100, 101}, {INT_MIN, INT_MAX}, {0, INT_MAX}};
    for (const Case& c : cases) {
        // Both generators are seeded again for each case, so they start every range in step.
        eng::Random::seed(1234);
        srand48(1234);
        for (int i = 0; i < 100; ++i) {
            // The span is computed in 64 bits because INT_MAX - INT_MIN is 4294967295, which
            // overflows an int. lrand48 stays below 2^31, so for that span the remainder is the
            // draw itself.
            const long long expected = c.a + lrand48() % (static_cast<long long>(c.b) - c.a);
            ASSERT_EQ(GGCommonUtil::RangeRand(c.a, c.b), expected) << c.a << ".." << c.b << " draw " << i;
        }
    }
}

TEST_F(NumberAndRandomTest, EmptyOrReversedRangeGivesItsStart) {
    struct Case {
        int a;
        int b;
    };
    // An equal pair would mean a remainder by zero and a reversed one a negative span, so the
    // start is returned instead.
    const Case cases[] = {{0, 0}, {5, 5}, {5, 3}, {INT_MAX, INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(GGCommonUtil::RangeRand(c.a, c.b), c.a) << c.a << ".." << c.b;
    }
}

TEST_F(NumberAndRandomTest, RangeDrawsCoverTheRangeWithoutItsEnd) {
    eng::Random::seed(99);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(GGCommonUtil::RangeRand(0, 3));
    }
    // Exact equality shows both that each value turns up and that the end, 3, never does.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(NumberAndRandomTest, RealDrawsScaleTheThirtyOneBitValue) {
    eng::Random::seed(77);
    srand48(77);
    for (int i = 0; i < 100; ++i) {
        // Dividing by 2^31 gives a value below 1 in double precision, which is then narrowed to
        // float; 8 is the span from -3 to 5.
        const float r = static_cast<float>(lrand48() / 2147483648.0);
        ASSERT_FLOAT_EQ(GGCommonUtil::fgRangeRand(-3.0f, 5.0f), -3.0f + r * 8.0f) << "draw " << i;
    }
}

TEST_F(NumberAndRandomTest, RealDrawNearOneStaysBelowTheEnd) {
    // This seed's first draw is 2^31 - 8, which rounds to 1.0 in single precision.
    constexpr long kHighSeed = 2174121188L;
    srand48(kHighSeed);
    // Confirms that the C library yields the draw this test depends on; otherwise the checks below
    // would pass without touching the edge.
    ASSERT_EQ(lrand48(), 2147483640L);

    eng::Random::seed(kHighSeed);
    const float light = GGCommonUtil::fgRangeRand(0.0f, 9.0f);
    EXPECT_LT(light, 9.0f);
    // An uncapped result would be 9.0 and truncate to 9, one past the last of nine indices; the
    // draw must truncate to 8.
    EXPECT_EQ(static_cast<int>(light), 8);
}

} // namespace
