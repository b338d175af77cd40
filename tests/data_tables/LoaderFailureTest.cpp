/*
 * Checks what the GGGameData loaders return, keep and log when a data file is missing, corrupt or
 * holds odd rows, and what the getters answer when the tables are empty. The usual path is to
 * patch one file in the writable folder, clear the log, run its loader, then compare the result,
 * the table and the log lines. The store and the log are shared, so the log has to be cleared just
 * before the load being measured. Tests that need a table emptied fill it first.
 */
#include "DataTablesTest.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <cstring>
#include <functional>

namespace {

// One content loader with the file it reads, so that the missing and corrupt cases can run the
// same steps on each.
struct Loader {
    const char* file;
    int (GGGameData::*load)();
    // What is left of the table (for the update flags: how many are set).
    std::function<std::size_t(const GGGameData&)> size;
    // What the loader returns when its file is not there. This is 1 except for the AdMob rates and
    // the filter, which give 0. A file that is there but does not parse gives 0 for every loader.
    int missingResult;
};

const Loader kLoaders[] = {
    {"Data/ListString_EN.dat", &GGGameData::LoadStringData,
     [](const GGGameData& d) { return d.m_mapStringData.size(); }, 1},
    {"Data/ListItem_All.dat", &GGGameData::LoadItemData,
     [](const GGGameData& d) { return d.m_mapItemData.size(); }, 1},
    {"Data/ListSkill_All.dat", &GGGameData::LoadSkillData,
     [](const GGGameData& d) { return d.m_mapSkillData.size(); }, 1},
    {"Data/ListEnemy_All.dat", &GGGameData::LoadEnemyData,
     [](const GGGameData& d) { return d.m_mapEnemyData.size(); }, 1},
    {"Data/UpgradeTable_Cannon.dat", &GGGameData::LoadCannonData,
     [](const GGGameData& d) { return d.m_mapCannonData.size(); }, 1},
    {"Data/UpgradeTable_Storage.dat", &GGGameData::LoadStorageData,
     [](const GGGameData& d) { return d.m_mapStorageData.size(); }, 1},
    {"Data/ListNewStageValue_All.dat", &GGGameData::LoadStageValueData,
     [](const GGGameData& d) { return d.m_mapStageValue.size(); }, 1},
    {"Data/ListNewStageDrop_All.dat", &GGGameData::LoadStageDropData,
     [](const GGGameData& d) { return d.m_mapStageDrop.size(); }, 1},
    {"Data/ListLevel_All.dat", &GGGameData::LoadExpData,
     [](const GGGameData& d) { return d.m_mapExpValue.size(); }, 1},
    {"Data/ListMixXMan_All.dat", &GGGameData::LoadXManMixData,
     [](const GGGameData& d) { return d.m_mapXManMixInfo.size(); }, 1},
    {"Data/HeroSkillInfo_All.dat", &GGGameData::LoadHeroSkillData,
     [](const GGGameData& d) { return d.m_mapHeroSkillInfo.size(); }, 1},
    {"Data/ItemDiceRate_All.dat", &GGGameData::LoadItemDiceRate,
     [](const GGGameData& d) { return d.m_mapItemDiceRate.size(); }, 1},
    {"Data/AdMobRate_All.dat", &GGGameData::LoadAdmobRate,
     [](const GGGameData& d) { return d.m_mapAdmobRate.size(); }, 0},
    {"Data/ListExtreamReward_All.dat", &GGGameData::LoadExtreamRewardData,
     [](const GGGameData& d) { return d.m_mapExtreamReward.size(); }, 1},
    {"Data/EventList_AOS.dat", &GGGameData::LoadEventData,
     [](const GGGameData& d) { return d.m_mapEventData.size(); }, 1},
    {"Data/Filter_All.dat", &GGGameData::LoadFilter, [](const GGGameData& d) { return d.m_vecFilter.size(); },
     0},
    {"Data/GameUpdateInfo_AOS.dat", &GGGameData::LoadGameUpdatInfo,
     [](const GGGameData& d) {
         // A non-zero m_ExtremeWave adds one whatever its value, so the sum counts flags, not
         // waves.
         return static_cast<std::size_t>(d.m_NewMap01 + d.m_NewMap02 + d.m_CanBuyOneXManCard +
                                         d.m_HolidayEvent + (d.m_ExtremeWave != 0));
     },
     1},
};

class LoaderFailureTest : public DataTablesTest {
protected:
    // Only the writable folder, which holds no tables unless a test patches one in.
    void dropFixtures() { eng::FileUtils::getInstance().setSearchRoots({writable.path()}); }
};

TEST_F(LoaderFailureTest, AMissingFileEmptiesItsTableWithOneLogLine) {
    for (const Loader& loader : kLoaders) {
        // The previous round dropped the fixtures, so they have to come back before this table can
        // be filled.
        eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
        (data().*loader.load)();
        // An empty table after the failed load proves nothing unless it held rows before.
        ASSERT_GT(loader.size(data()), 0u) << loader.file;

        dropFixtures();
        // Cleared after the good load, so only lines from the missing file are counted.
        eng::Log::clear();
        // The stage loader reads the event stage file after the normal one: both are missing here.
        const int expectedLines = loader.load == &GGGameData::LoadStageValueData ? 2 : 1;
        EXPECT_EQ((data().*loader.load)(), loader.missingResult) << loader.file;
        EXPECT_EQ(loader.size(data()), 0u) << loader.file;
        EXPECT_EQ(logLines(loader.file), 1) << loader.file;
        // The total shows that no other file was complained about, apart from the event stage
        // file.
        EXPECT_EQ(static_cast<int>(eng::Log::lines().size()), expectedLines) << loader.file;
    }
}

TEST_F(LoaderFailureTest, ACorruptFileEmptiesItsTableWithOneLogLine) {
    // Fills every table from the fixtures, so the size of 0 below comes from the corrupt load.
    loadAll();
    for (const Loader& loader : kLoaders) {
        // The text breaks off inside the first row. Each loader reads its own file, so patches
        // left by earlier rounds do not disturb later ones.
        patchDataFile(loader.file, "{\"ItemList\": [ {\"Index\": 1,");
        eng::Log::clear();
        EXPECT_EQ((data().*loader.load)(), 0) << loader.file;
        EXPECT_EQ(loader.size(data()), 0u) << loader.file;
        EXPECT_EQ(logLines(std::string("Json Parsing Failed : ") + loader.file), 1) << loader.file;
        // The stage loader logs one line here too, not two: when the normal file does not parse it
        // stops before the event stage file.
        EXPECT_EQ(eng::Log::lines().size(), 1u) << loader.file;
    }
}

TEST_F(LoaderFailureTest, BytesThatAreNoDataFileReadAsACorruptFile) {
    // Written without enciphering, so deciphering these bytes gives text that does not parse.
    patchDataFile("Data/ListItem_All.dat", "\x01\x02 plain garbage \xff", false);
    eng::Log::clear();
    EXPECT_EQ(data().LoadItemData(), 0);
    EXPECT_TRUE(data().m_mapItemData.empty());
    EXPECT_EQ(logLines("Json Parsing Failed : Data/ListItem_All.dat"), 1);
}

// The plain text of a data file ends at its first NUL, whatever follows; and a short table read after a
// long one is read alone, with nothing left over from the one before.
TEST_F(LoaderFailureTest, APlainTextEndsAtItsFirstNulAndTablesReadAlone) {
    const std::string rows = R"({"ItemList": [{"Index": 52010001, "PriceGold": 5}]})";
    // The NUL is added as a std::string of length one, because a NUL inside a literal would end
    // the text when it is converted.
    patchDataFile("Data/ListItem_All.dat", rows + std::string(1, '\0') + "{ not json");
    // The longer string table is read first, so leftovers from it would show up in the item load.
    EXPECT_EQ(data().LoadStringData(), 1);
    ASSERT_GT(data().m_mapStringData.size(), 1u);
    EXPECT_EQ(data().LoadItemData(), 1);
    ASSERT_EQ(data().m_mapItemData.size(), 1u);
    EXPECT_EQ(data().m_mapItemData.begin()->first, 52010001);

    // With the NUL in front the plain text is empty, and empty text does not parse, although good
    // rows follow it.
    patchDataFile("Data/ListItem_All.dat", std::string(1, '\0') + rows);
    eng::Log::clear();
    EXPECT_EQ(data().LoadItemData(), 0);
    EXPECT_EQ(logLines("Json Parsing Failed"), 1);
}

TEST_F(LoaderFailureTest, EmptyTablesAnswerTheirNeutralValues) {
    dropFixtures();
    // The loaders run against missing files, so the tables are emptied by the load itself.
    loadAll();
    GGGameData& d = data();
    EXPECT_STREQ(d.GetStringData(34010118), "");
    EXPECT_EQ(d.GetStringSizeData(34010118), 0u);
    EXPECT_EQ(d.GetItemData(52010001), nullptr);
    EXPECT_EQ(d.GetItemCount(), 0);
    EXPECT_EQ(d.GetSkillDataByTypeNum(kSkillOwner_Kang, 1), nullptr);
    EXPECT_EQ(d.GetSkillDataWithGetLevel(3), nullptr);
    EXPECT_EQ(d.GetEnemyData(71000101), nullptr);
    EXPECT_EQ(d.GetCannonTable(1), nullptr);
    EXPECT_EQ(d.GetStorageTable(1), nullptr);
    // Neutral is not always zero: the level limit reads 99, the needed gold 9999999 and the
    // maximum experience 99999999. GetLevelPoint hands back its second argument, and the dice
    // number is 1. Lookups that return a row give null, but a text reads as an empty string.
    EXPECT_EQ(d.GetNormalStageLimitLevel(1), 99);
    EXPECT_EQ(d.GetNormalStageRandomXMan(1), 0);
    EXPECT_EQ(d.GetEventStageNeedGold(20001), 9999999);
    EXPECT_EQ(d.GetStageDropInfo(1), nullptr);
    EXPECT_EQ(d.GetMaxExp(1), 99999999);
    EXPECT_EQ(d.GetLevelAP(1), 0.0f);
    EXPECT_EQ(d.GetLevelPoint(1, 70), 70);
    EXPECT_EQ(d.GetXManMixInfo(72000100, 1), nullptr);
    EXPECT_EQ(d.GetSkillAttr(72000101), nullptr);
    EXPECT_EQ(d.GetExtreamRewardData(10), nullptr);
    EXPECT_EQ(d.GetAdmobRate(1), 0);
    EXPECT_EQ(d.GetItemDiceNum(), 1);
    EXPECT_EQ(d.GetFilterStringCount(), 0);
    EXPECT_EQ(d.GetFilterString(0), nullptr);
    EXPECT_FALSE(d.IsEvent());
    EXPECT_EQ(d.GetEventDataByType(0), nullptr);
}

TEST_F(LoaderFailureTest, ARepeatedIndexStopsTheLoadAtTheRepeat) {
    const struct {
        const char* file;
        const char* rootKey;
        const char* message;
        int (GGGameData::*load)();
        // Lambdas without captures convert to plain function pointers, so std::function is not
        // needed here.
        std::size_t (*size)(const GGGameData&);
    } cases[] = {
        {"Data/ListItem_All.dat", "ItemList", "Duplicate Item Index", &GGGameData::LoadItemData,
         [](const GGGameData& d) { return d.m_mapItemData.size(); }},
        {"Data/ListSkill_All.dat", "SkillList", "Duplicate Skill Index", &GGGameData::LoadSkillData,
         [](const GGGameData& d) { return d.m_mapSkillData.size(); }},
        {"Data/ListEnemy_All.dat", "EnemyList", "Duplicate Enemy Index", &GGGameData::LoadEnemyData,
         [](const GGGameData& d) { return d.m_mapEnemyData.size(); }},
        {"Data/ListString_EN.dat", "StringList", "Duplicate String Index", &GGGameData::LoadStringData,
         [](const GGGameData& d) { return d.m_mapStringData.size(); }},
    };
    for (const auto& c : cases) {
        // The third row repeats index 11. The load stops there with result 0, keeps 11 and 12, and
        // never reaches 13.
        patchDataFile(c.file,
                      std::string("{\"") + c.rootKey +
                          "\": [{\"Index\": 11}, {\"Index\": 12}, {\"Index\": 11}, {\"Index\": 13}]}");
        eng::Log::clear();
        EXPECT_EQ((data().*c.load)(), 0) << c.file;
        // Skipping the repeat and reading on would give 3 rows, and emptying the table would give
        // 0.
        EXPECT_EQ(c.size(data()), 2u) << c.file;
        EXPECT_EQ(logLines(c.message), 1) << c.file;
    }
}

TEST_F(LoaderFailureTest, OtherTablesKeepTheFirstRowOfAKey) {
    // Unlike the four tables above, a repeated castle is no error: the load returns 1 and the
    // first limit, 3, stays.
    patchDataFile("Data/ListNewStageValue_All.dat",
                  R"({"StageValue": [{"Castle": 5, "LimitLevel": 3}, {"Castle": 5, "LimitLevel": 9}]})");
    EXPECT_EQ(data().LoadStageValueData(), 1);
    EXPECT_EQ(data().GetNormalStageLimitLevel(5), 3);
}

TEST_F(LoaderFailureTest, RowsThatAreNoObjectsAreSkipped) {
    patchDataFile("Data/ListItem_All.dat", R"({"ItemList": [7, "x", {"Index": 52010001, "PriceGold": 5}]})");
    eng::Log::clear();
    EXPECT_EQ(data().LoadItemData(), 1);
    EXPECT_EQ(data().m_mapItemData.size(), 1u);
    // One line for the number and one for the string. Neither stops the load.
    EXPECT_EQ(logLines("is not an object"), 2);
}

TEST_F(LoaderFailureTest, UpgradeLevelsAreKeyedByRowPosition) {
    // The first row says level 2 but is found under 1, because the key is the row's place in the
    // list. The Level column is only stored, so asking for 3 finds nothing in a list of two.
    patchDataFile("Data/UpgradeTable_Cannon.dat",
                  R"({"UpgradeTable": [{"Level": 2, "HP": 7}, {"Level": 3}]})");
    ASSERT_EQ(data().LoadCannonData(), 1);
    ASSERT_NE(data().GetCannonTable(1), nullptr);
    EXPECT_EQ(data().GetCannonTable(1)->Level, 2);
    EXPECT_EQ(data().GetCannonTable(1)->HP, 7.0f);
    EXPECT_EQ(data().GetCannonTable(3), nullptr);
}

TEST_F(LoaderFailureTest, UpgradeLevelsAboveFiftyAreNeverAnsweredEvenWithRows) {
    std::string rows;
    for (int level = 1; level <= 52; ++level) {
        // The comma goes before each row but the first, which gives a valid list without a
        // trailing comma.
        rows += (level > 1 ? ", " : "") + std::string("{\"Level\": ") + std::to_string(level) + "}";
    }
    patchDataFile("Data/UpgradeTable_Cannon.dat", "{\"UpgradeTable\": [" + rows + "]}");
    patchDataFile("Data/UpgradeTable_Storage.dat", "{\"UpgradeTable\": [" + rows + "]}");
    ASSERT_EQ(data().LoadCannonData(), 1);
    ASSERT_EQ(data().LoadStorageData(), 1);
    // All 52 rows are stored, so the limit of 50 lies in the getters and not in the loader.
    EXPECT_EQ(data().m_mapCannonData.size(), 52u);
    EXPECT_NE(data().GetCannonTable(50), nullptr);
    EXPECT_EQ(data().GetCannonTable(51), nullptr);
    EXPECT_NE(data().GetStorageTable(50), nullptr);
    EXPECT_EQ(data().GetStorageTable(52), nullptr);
}

TEST_F(LoaderFailureTest, ABrokenNormalStageFileLeavesTheEventStagesAsTheyWere) {
    // Puts the fixtures' event stages in place, so there is something for the failed load to leave
    // alone.
    loadAll();
    patchDataFile("Data/ListNewStageValue_All.dat", "not json");
    EXPECT_EQ(data().LoadStageValueData(), 0);
    EXPECT_TRUE(data().m_mapStageValue.empty());
    // Had the event stages been emptied, this would read 9999999.
    EXPECT_EQ(data().GetEventStageNeedGold(20001), 1000);
}

TEST_F(LoaderFailureTest, TextsFallBackToEnglish) {
    const struct {
        const char* language;
        // KR is a known code, so its fall back to English logs no unknown code. The path-like code
        // and the empty one are each reported once.
        int unknownCodeLines;
    } cases[] = {{"KR", 0}, {"EN", 0}, {"../x", 1}, {"", 1}};
    for (const auto& c : cases) {
        // Set again for each case, because the load itself writes EN back into the account.
        data().m_AccountInfo.SetLanguage(c.language);
        eng::Log::clear();
        EXPECT_EQ(data().LoadStringData(), 1) << c.language;
        EXPECT_STREQ(data().m_AccountInfo.Language, "EN") << c.language;
        EXPECT_STREQ(data().GetStringData(40010040), "The connection was lost. The game will restart.")
            << c.language;
        EXPECT_EQ(logLines("unknown language code"), c.unknownCodeLines) << c.language;
        // Only a known code reaches a file name.
        EXPECT_EQ(logLines("../x"), 0) << c.language;
    }
}

TEST_F(LoaderFailureTest, WithoutAnyTextTableEveryTextReadsEmpty) {
    dropFixtures();
    data().m_AccountInfo.SetLanguage("JP");
    // Even with the English file missing the load returns 1 and the language ends as EN, so the
    // result does not tell whether there are texts.
    EXPECT_EQ(data().LoadStringData(), 1);
    EXPECT_STREQ(data().m_AccountInfo.Language, "EN");
    EXPECT_TRUE(data().m_mapStringData.empty());
    // GetStringData gives an empty string where GetStringRow gives null, so only the second can
    // tell a missing text from an empty one.
    EXPECT_STREQ(data().GetStringData(34010118), "");
    EXPECT_EQ(data().GetStringRow(34010118), nullptr);
}

TEST_F(LoaderFailureTest, EventRowsNeedTheirOnAndLocaleColumns) {
    // Only the first row stays. Rows 2 and 3 have one column at 0, row 5 has ON as a string, which
    // does not count as 1, and row 6 has no English column. Row 4 is dropped although both its
    // columns are 1; what sets it apart is type 11.
    patchDataFile("Data/EventList_AOS.dat", R"({"EventList": [
        {"Index": 1, "Type": 1, "ON": 1, "English": 1},
        {"Index": 2, "Type": 2, "ON": 1, "English": 0},
        {"Index": 3, "Type": 3, "ON": 0, "English": 1},
        {"Index": 4, "Type": 11, "ON": 1, "English": 1},
        {"Index": 5, "Type": 5, "ON": "1", "English": 1},
        {"Index": 6, "Type": 6, "ON": 1}]})");
    EXPECT_EQ(data().LoadEventData(), 1);
    ASSERT_EQ(data().GetEventMap().size(), 1u);
    EXPECT_TRUE(data().IsEventOn(1));
}

} // namespace
