/*
 * Checks how the enemy names in stage files become kinds and how the enemies of a wave are
 * ordered. Single letters A to N map directly, RandomDragon draws one of G to J, and the other
 * names tried give the undefined kind. The remaining tests work on whole waves, loaded through
 * SetStage or built by hand for Shuffle. As the order is random, they compare sorted letters,
 * collect the orders seen or repeat a seed.
 */
#include "StageTest.h"

#include "base/Random.h"
#include "battle/StageFileReader.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

TEST_F(StageTest, EnemyLettersGiveTheirKinds) {
    const struct {
        const char* letter;
        _kAnimChar kind;
    } cases[] = {
        {"A", kAnimChar_Enemy_A},   {"G", kAnimChar_Enemy_G},
        {"N", kAnimChar_Enemy_N},   {"O", kAnimChar_UnDefined},
        {"a", kAnimChar_UnDefined}, {"AB", kAnimChar_UnDefined},
        {"", kAnimChar_UnDefined},  {"randomdragon", kAnimChar_UnDefined},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stages().GetAnimCharByEnemyType(c.letter), c.kind) << '"' << c.letter << '"';
    }
}

TEST_F(StageTest, ARandomDragonIsEachOfTheFourDragons) {
    std::set<int> drawn;
    // 200 draws make it all but certain that all four dragons turn up; each draw logs one line,
    // hence the 200 below.
    for (int i = 0; i < 200; ++i) {
        const int kind = stages().GetAnimCharByEnemyType("RandomDragon");
        ASSERT_GE(kind, kAnimChar_Enemy_G);
        ASSERT_LE(kind, kAnimChar_Enemy_J);
        drawn.insert(kind);
    }
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(logLines("RandomDragon : Ch_enemy_"), 200);
}

TEST_F(StageTest, OneRandomDragonEntryGivesOneDragonForAllItsCopies) {
    for (const long seed : {1L, 2L, 3L, 4L, 5L}) {
        SCOPED_TRACE(seed);
        eng::Random::seed(seed);
        ASSERT_TRUE(stages().SetStage(nullptr, 2, 3));
        // Wave 1: "RandomDragon" x 3 and "B" x 2. Wave 2: "Z" x 2 (no such enemy) and "C", with one
        // enemy kind more than it lists. Wave 3 is empty, so wave 4 is never read.
        const std::string wave1 = QuestWave(0);
        ASSERT_EQ(wave1.size(), 5u);
        // Letters sorts its result, so B stands before whichever dragon from G to J was drawn.
        EXPECT_EQ(wave1.substr(0, 2), "BB");
        EXPECT_EQ(wave1[2], wave1[3]);
        EXPECT_EQ(wave1[3], wave1[4]);
        EXPECT_GE(wave1[2], 'G');
        EXPECT_LE(wave1[2], 'J');
        EXPECT_EQ(QuestWave(1), "??C");
        EXPECT_EQ(GGGameData::sharedGameData()->m_StageWaveCount, 2);
        // Unknown enemies count too: 3 dragons and 2 B in the first wave, 2 Z and 1 C in the
        // second.
        EXPECT_EQ(stages().GetQuestTotalEnemysCount(), 8);
        EXPECT_TRUE(stages().IsClimbPass());
    }
}

TEST_F(StageTest, ShuffleKeepsTheEnemiesInAnyOrder) {
    std::set<std::vector<_kAnimChar>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<_kAnimChar> pool = {kAnimChar_Enemy_A, kAnimChar_Enemy_B, kAnimChar_Enemy_C};
        // The N already in the list must stay in front, which shows that Shuffle appends to the
        // output rather than replacing it.
        EnemyWaveList out = {kAnimChar_Enemy_N};
        StageFileReader::Shuffle(pool, out);
        ASSERT_TRUE(pool.empty());
        ASSERT_EQ(out.size(), 4u);
        ASSERT_EQ(out.front(), kAnimChar_Enemy_N);
        out.pop_front();
        EXPECT_EQ(Letters(out), "ABC");
        orders.insert(std::vector<_kAnimChar>(out.begin(), out.end()));
    }
    // Three different enemies have 3 * 2 * 1 = 6 orders, and 300 shuffles are ample to see them
    // all.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(StageTest, ASeedReplaysTheSameWaves) {
    // Reads wave index 1 in its stored order; QuestWave would sort it and hide a difference
    // between two draws.
    const auto firstWave = [] {
        EnemyWaveList list;
        stages().CopyEnemyWaveList(0, 1, &list);
        return std::vector<_kAnimChar>(list.begin(), list.end());
    };
    eng::Random::seed(42);
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1));
    const std::vector<_kAnimChar> first = firstWave();
    // Castle 1's second wave: two A and one B, in the drawn order.
    std::vector<_kAnimChar> kinds = first;
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<_kAnimChar>{kAnimChar_Enemy_A, kAnimChar_Enemy_A, kAnimChar_Enemy_B}));
    eng::Random::seed(42);
    ASSERT_TRUE(stages().SetStage(nullptr, 2, 1));
    EXPECT_EQ(firstWave(), first);
}

} // namespace
