/*
 * Loads the achievement table from fixture data and checks how counters, stars and the
 * new-achievement flag act on each other. Setting counters copies them into the progress of the
 * matching entries, and progress that reaches the target after the current star raises the flag.
 * AchieveManager and GGGameData are shared instances that outlive a test, so the fixture loads the
 * table afresh and puts counters and flag back afterwards.
 */
#include "DataFilePatch.h"
#include "EngineTest.h"
#include "TempDir.h"

#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

namespace {

class AchieveManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(writable.path());
        // The search root must be in place before the load, which finds its file through it. The
        // flag is zeroed last, so a test starts without one left by earlier work.
        files.setSearchRoots({FIXTURE_DATA_ROOT});
        ASSERT_EQ(achieves()->LoadListAchieveData(), 1);
        flag() = 0;
    }
    void TearDown() override {
        // The manager lives on after the test, so the table, the counters, the flag and the search
        // roots are all put back; otherwise the next test would start with this one's progress.
        achieves()->Release();
        achieves()->SetAchieveParam(AchieveParam());
        flag() = 0;
        eng::FileUtils::getInstance().setSearchRoots({});
        EngineTest::TearDown();
    }
    static AchieveManager* achieves() { return AchieveManager::sharedAchieveManager(); }
    // Returned by reference so that tests can clear the flag as well as read it.
    static std::uint8_t& flag() { return GGGameData::sharedGameData()->m_AccountInfo.NewAchieveBadge; }

    testing_support::TempDir writable;
};

TEST_F(AchieveManagerTest, LoadingKeepsTheFirstEntryOfARepeatedIdx) {
    EXPECT_EQ(achieves()->GetAchieveList().size(), 5u);
    const AchieveInfo* dragons = achieves()->GetAchieveInfo(7);
    ASSERT_NE(dragons, nullptr);
    EXPECT_EQ(dragons->Target1, 1);
    EXPECT_EQ(dragons->GoogleId3, "ach_dragon_3");
    // This store id appears only in the repeated entry, so dropping that entry must also hide it
    // from the search by id.
    EXPECT_EQ(achieves()->GetAchieveInfo("ach_duplicate"), nullptr);
    EXPECT_EQ(achieves()->GetAchieveInfo(2), nullptr);
}

TEST_F(AchieveManagerTest, ABrokenFileEmptiesTheTableAndAnswersZero) {
    // The patched file lies in the writable path and is read in place of the fixture's. SetUp has
    // already filled the table, so an empty one shows that a failed load drops the old entries.
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/ListAchieve_All.dat", "{ not json"));
    EXPECT_EQ(achieves()->LoadListAchieveData(), 0);
    EXPECT_TRUE(achieves()->GetAchieveList().empty());
    EXPECT_EQ(testing_support::CountLogLines("Json Parsing Failed : Data/ListAchieve_All.dat"), 1);
}

TEST_F(AchieveManagerTest, AMissingFileIsAnEmptyTableNotAFailure) {
    // The temporary directory holds no such file. That counts as success with 1, unlike a file
    // that cannot be parsed, which gives 0.
    eng::FileUtils::getInstance().setSearchRoots({writable.path()});
    EXPECT_EQ(achieves()->LoadListAchieveData(), 1);
    EXPECT_TRUE(achieves()->GetAchieveList().empty());
}

TEST_F(AchieveManagerTest, CountersReachTheirAchievementsByIdx) {
    // The values all differ, so a counter that lands on the wrong Idx is noticed.
    AchieveParam param;
    param.MonsterA = 4;
    param.MonsterDragon = 2;
    param.TotalItemCount = 1;
    param.CanonLevel = 3;
    param.TotalExtreamGold = 700;
    achieves()->SetAchieveParam(param);
    EXPECT_EQ(achieves()->GetAchieveInfo(1)->progress, 4);
    EXPECT_EQ(achieves()->GetAchieveInfo(7)->progress, 2);
    EXPECT_EQ(achieves()->GetAchieveInfo(10)->progress, 1);
    EXPECT_EQ(achieves()->GetAchieveInfo(13)->progress, 3);
    EXPECT_EQ(achieves()->GetAchieveInfo(19)->progress, 700);
    EXPECT_EQ(flag(), 1) << "two dragons reach the first star's target of 1";
}

TEST_F(AchieveManagerTest, SingleCounterSettersMoveOnlyTheirAchievement) {
    struct Case {
        void (AchieveManager::*set)(int);
        int idx;
        int AchieveParam::*counter;
    };
    const Case cases[] = {
        {&AchieveManager::SetTotalItemCount, 10, &AchieveParam::TotalItemCount},
        {&AchieveManager::SetCanonLevel, 13, &AchieveParam::CanonLevel},
        {&AchieveManager::SetXManCount, 8, &AchieveParam::XManCount},
        {&AchieveManager::SetStorageLevel, 14, &AchieveParam::StorageLevel},
    };
    for (const Case& c : cases) {
        (achieves()->*c.set)(42);
        EXPECT_EQ(achieves()->GetAchieveParam().*c.counter, 42) << c.idx;
        // The fixture table need not hold every Idx; the counter itself is checked either way,
        // progress only where an entry exists.
        if (const AchieveInfo* info = achieves()->GetAchieveInfo(c.idx)) {
            EXPECT_EQ(info->progress, 42) << c.idx;
        }
    }
    EXPECT_EQ(achieves()->GetAchieveInfo(1)->progress, 0);
}

TEST_F(AchieveManagerTest, TheNewFlagFollowsTheNextStarsTarget) {
    struct Case {
        int star;
        int progress;
        bool flagged;
    };
    // Targets of Idx 1: 10, 50, 200.
    const Case cases[] = {{0, 9, false}, {0, 10, true}, {1, 49, false}, {1, 50, true},
                          {2, 200, true}, {3, 1000000, false}};
    for (const Case& c : cases) {
        // Setting counters never lowers the flag, so each case has to clear it by hand.
        flag() = 0;
        // The star is set before the counter because the flag is decided against the target that
        // the star selects.
        achieves()->SetAchieveStar(1, c.star, 1);
        AchieveParam param;
        param.MonsterA = c.progress;
        achieves()->SetAchieveParam(param);
        EXPECT_EQ(flag() != 0, c.flagged) << "star " << c.star << " progress " << c.progress;
    }
}

TEST_F(AchieveManagerTest, OnlyRefreshClearsTheFlag) {
    // Three items reach the next target of Idx 10. The default counters below take that progress
    // back, and only the refresh then works the flag out anew.
    achieves()->SetTotalItemCount(3);
    ASSERT_EQ(flag(), 1);
    achieves()->SetAchieveParam(AchieveParam());
    EXPECT_EQ(flag(), 1) << "counters falling back never clear it";
    EXPECT_FALSE(achieves()->RefreshAchieveNew());
    EXPECT_EQ(flag(), 0);
}

TEST_F(AchieveManagerTest, StoreIdsFindTheLowestIdxAndAnEmptyIdFindsNothing) {
    // More than one entry carries this id; the answer is the one with the lowest Idx.
    const AchieveInfo* shared = achieves()->GetAchieveInfo("ach_shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Idx, 1);
    EXPECT_EQ(achieves()->GetAchieveInfo("ach_items_3")->Idx, 10);
    EXPECT_EQ(achieves()->GetAchieveInfo(""), nullptr) << "Idx 13 has no store ids";
    // The cast makes the argument a plain const char* null, which must find nothing rather than be
    // read.
    EXPECT_EQ(achieves()->GetAchieveInfo(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(achieves()->GetAchieveInfo("unknown"), nullptr);
}

TEST_F(AchieveManagerTest, StarsAndCompletionValues) {
    achieves()->SetAchieveAll(7, 1, 1, 0, 1);
    // Star n stores its value in complete[n - 1], so star 2 fills the middle slot that was left at
    // 0.
    achieves()->SetAchieveStar(7, 2, 1);
    const AchieveInfo* info = achieves()->GetAchieveInfo(7);
    EXPECT_EQ(info->star, 2);
    EXPECT_EQ(info->complete[0], 1);
    EXPECT_EQ(info->complete[1], 1);
    EXPECT_EQ(info->complete[2], 1);
    // Star 0 would point at slot -1, so only the star changes and the 5 is stored nowhere.
    achieves()->SetAchieveStar(7, 0, 5);
    EXPECT_EQ(info->star, 0);
    EXPECT_EQ(info->complete[1], 1) << "star 0 has no completion value";
    // Neither setter creates an entry for an unknown Idx.
    achieves()->SetAchieveStar(99, 1, 1);
    achieves()->SetAchieveAll(99, 1, 1, 1, 1);
    EXPECT_EQ(achieves()->GetAchieveInfo(99), nullptr);
}

} // namespace
