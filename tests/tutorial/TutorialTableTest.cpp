/*
 * Checks how the tutorial table is loaded and how cleared flags move between memory, the flag text
 * and the save file. Most tests initialize the manager from the fixture or a patched table, change
 * flags through SetClearData and compare flags() with the raw bytes on disk. A restart is played
 * by purging the manager and creating it again, which leaves the save file as the only carrier of
 * progress. The rest covers the finished, half-cleared and skipped states, the decimal step ids
 * and the life of the single instance.
 */
#include "TutorialTestSupport.h"

#include "base/Log.h"

#include <cstring>
#include <ostream>

using namespace tutorial_test;

namespace {

// Gives the save file's form of a flag text: one byte per step, 0 for '0' and 1 for any other
// character.
std::string bytesOf(const std::string& flags) {
    std::string bytes;
    for (char flag : flags) {
        bytes.push_back(flag == '0' ? '\0' : '\1');
    }
    return bytes;
}

// Builds a table whose steps all share one id, 200200001: scene 2, state 0, index 1. One finish
// query for the stage map therefore covers every step.
std::string tableOf(std::size_t steps) {
    std::string json = R"({"ErrorCode": 0, "TutorialList": [)";
    for (std::size_t i = 0; i < steps; ++i) {
        json += (i ? "," : "");
        json += R"({"Type": 200200001, "StringIndex": 0, "PosX": 0, "PosY": 0, "Width": 0, "Height": 0,)"
                R"( "Timer": 0, "BackScreen": 0})";
    }
    return json + "]}";
}

const std::string kNoneCleared(kFixtureSteps, '0');

using TutorialTableTest = TutorialTest;

TEST_F(TutorialTableTest, LoadsEveryStepUnclearedOnceAndWritesTheSaveFileAtFullLength) {
    ASSERT_EQ(manager().Initialize(), 1);
    EXPECT_EQ(flags(), kNoneCleared);
    EXPECT_EQ(saveFile(), std::string(kFixtureSteps, '\0'));
    EXPECT_FALSE(manager().IsTutorial());

    // The flag set here would be lost if the second Initialize loaded again; it returns 0 and
    // leaves the flags alone.
    manager().SetClearData("1");
    EXPECT_EQ(manager().Initialize(), 0);
    EXPECT_EQ(flags(), "1" + kNoneCleared.substr(1));
}

TEST_F(TutorialTableTest, ClearedFlagsSurviveARestartThroughTheSaveFile) {
    ASSERT_EQ(manager().Initialize(), 1);
    // The 'x' shows that any character but '0' counts as cleared; it reads back as '1'.
    const std::string cleared = "10110000000x01";
    manager().SetClearData(cleared.c_str());
    EXPECT_EQ(flags(), "10110000000101");
    EXPECT_EQ(saveFile(), bytesOf(cleared));

    TutorialManager::PurgeInstance();
    TutorialManager::GlobalInit();
    ASSERT_EQ(manager().Initialize(), 1);
    EXPECT_EQ(flags(), "10110000000101");
}

TEST_F(TutorialTableTest, AShortSaveFileLeavesTheRestUnclearedAndIsRewrittenWhole) {
    // The length is given because the text holds a zero byte, which would otherwise end it after
    // one character. The 5 shows that any nonzero byte means cleared.
    writeSaveFile(std::string("\x01\x00\x05", 3));
    ASSERT_EQ(manager().Initialize(), 1);
    EXPECT_EQ(flags(), "101" + std::string(kFixtureSteps - 3, '0'));
    // Initialize has written the file again with all fourteen bytes, the 5 now stored as 1.
    EXPECT_EQ(saveFile(), bytesOf(flags()));
}

TEST_F(TutorialTableTest, ClearDataAppliesOnlyTheCharactersGivenAndSavesOnlyWhenOneApplied) {
    ASSERT_EQ(manager().Initialize(), 1);
    manager().SetClearData(std::string(kFixtureSteps, '1').c_str());
    manager().SetClearData("10");
    EXPECT_EQ(flags(), "10" + std::string(kFixtureSteps - 2, '1'));
    EXPECT_EQ(saveFile(), bytesOf(flags()));

    // Longer than the table: the rest is ignored.
    manager().SetClearData((kNoneCleared + "1111").c_str());
    EXPECT_EQ(flags(), kNoneCleared);

    // A marker that is no flag data: if either call below saved, it would be overwritten.
    writeSaveFile("untouched");
    manager().SetClearData("");
    manager().SetClearData(nullptr);
    EXPECT_EQ(flags(), kNoneCleared);
    EXPECT_EQ(saveFile(), "untouched");
}

struct BadTable {
    const char* name;
    const char* json; // null: no table file at all
    // A missing file fails without the parse message; a file that is there but unusable logs it.
    bool logsParseFailure;
};

void PrintTo(const BadTable& c, std::ostream* out) {
    *out << c.name;
}

class TutorialBadTableTest : public TutorialTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(TutorialBadTableTest, LoadsNothingAndKeepsTheSavedProgress) {
    const BadTable& c = GetParam();
    if (c.json) {
        usePatchedTable(c.json);
    } else {
        // Leaves the empty writable folder as the only root, so the fixture table can't be found.
        eng::FileUtils::getInstance().setSearchRoots({writable.path()});
    }
    writeSaveFile("\x01\x01");
    EXPECT_EQ(manager().Initialize(), 0);
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(saveFile(), "\x01\x01");
    EXPECT_EQ(eng::Log::contains("Json Parsing Failed : Data/Tutorial_All.dat"), c.logsParseFailure);
    // With no steps loaded nothing is left uncleared, so every query counts as finished and no
    // tutorial would start.
    EXPECT_TRUE(manager().IsTutorialFinish(0, kStageKind));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TutorialBadTableTest,
    ::testing::Values(BadTable{"Missing", nullptr, false},
                      BadTable{"NotJson", "{\"ErrorCode\": 0, \"TutorialList\": [", true},
                      BadTable{"ErrorCode", R"({"ErrorCode": 1, "TutorialList": []})", true},
                      BadTable{"NotAnObject", "[1, 2]", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTableTest, APatchedTableOfManyStepsKeepsEveryFlag) {
    constexpr std::size_t kSteps = 1500;
    usePatchedTable(tableOf(kSteps));
    ASSERT_EQ(manager().Initialize(), 1);
    // The flag text must have one character per step, with no fixed buffer cutting it short.
    EXPECT_EQ(std::strlen(std::unique_ptr<char[]>(manager().GetClearDataString()).get()), kSteps);

    std::string cleared(kSteps, '1');
    // Only the last step stays uncleared, so losing flags at the end of the table would make the
    // finish check below true.
    cleared[kSteps - 1] = '0';
    manager().SetClearData(cleared.c_str());
    EXPECT_EQ(flags(), cleared);
    EXPECT_EQ(saveFile(), bytesOf(cleared));
    EXPECT_FALSE(manager().IsTutorialFinish(0, kStageKind));

    TutorialManager::PurgeInstance();
    TutorialManager::GlobalInit();
    ASSERT_EQ(manager().Initialize(), 1);
    EXPECT_EQ(flags(), cleared);
}

struct FinishCase {
    const char* flags;
    int state;
    int scene;
    bool finished;
};

void PrintTo(const FinishCase& c, std::ostream* out) {
    *out << c.flags << " state " << c.state << " scene " << c.scene;
}

class TutorialFinishTest : public TutorialTest, public ::testing::WithParamInterface<FinishCase> {};

// Only steps matching both scene and state count. "1111" followed by zeros leaves the fifth step
// of state 0 open, so scene 2 is unfinished; scene 9 has no steps and is finished whatever the
// flags.
TEST_P(TutorialFinishTest, FinishedWhenEveryStepOfTheSceneAndStateIsCleared) {
    const FinishCase& c = GetParam();
    ASSERT_EQ(manager().Initialize(), 1);
    manager().SetClearData(c.flags);
    EXPECT_EQ(manager().IsTutorialFinish(c.state, c.scene), c.finished);
}

// Fixture order: stage map state 0 (five steps), state 32, state 4, ready index 3 and 2, popup 17,
// result (three), lobby.
INSTANTIATE_TEST_SUITE_P(
    Flags, TutorialFinishTest,
    ::testing::Values(FinishCase{"00000000000000", 0, 2, false}, FinishCase{"11110000000000", 0, 2, false},
                      FinishCase{"11111000000000", 0, 2, true}, FinishCase{"11111000000000", 32, 2, false},
                      FinishCase{"11111100000000", 32, 2, true}, FinishCase{"11111100000000", 4, 2, false},
                      FinishCase{"00000001100000", 0, 3, true}, FinishCase{"00000000010000", 0, 17, true},
                      FinishCase{"00000000000000", 0, 17, false}, FinishCase{"00000000000110", 0, 5, false},
                      FinishCase{"00000000000000", 0, 9, true}, FinishCase{"00000000000000", 1, 2, true}),
    [](const auto& info) {
        const FinishCase& c = info.param;
        // GoogleTest wants unique names of letters and digits, so the fields are joined without
        // separators, as in Scene2State0Flags11110000000000.
        return "Scene" + std::to_string(c.scene) + "State" + std::to_string(c.state) + "Flags" + c.flags;
    });

TEST_F(TutorialTableTest, ACastleOneStarClearsEveryStepInMemoryOnly) {
    ASSERT_EQ(manager().Initialize(), 1);
    StageInfo castle;
    castle.Castle = 1;
    GGGameData::sharedGameData()->m_AccountInfo.StageInfoMap[1] = castle;
    manager().TutorialSkipCheck();
    // A castle stage without a star is not enough to skip the tutorials.
    EXPECT_EQ(flags(), kNoneCleared);

    GGGameData::sharedGameData()->m_AccountInfo.StageInfoMap[1].Star = 1;
    manager().TutorialSkipCheck();
    EXPECT_EQ(flags(), std::string(kFixtureSteps, '1'));
    // The file still holds the zeros written by Initialize, so the skip itself did not save.
    EXPECT_EQ(saveFile(), std::string(kFixtureSteps, '\0'));
}

TEST_F(TutorialTableTest, AHalfClearedSetIsAnErrorUntilSkipped) {
    ASSERT_EQ(manager().Initialize(), 1);
    EXPECT_FALSE(manager().IsTutorialError(0, kStageKind));
    manager().SetClearData("1");
    // One of the five state 0 steps is cleared: some but not all is what counts as an error, while
    // none or all does not.
    EXPECT_TRUE(manager().IsTutorialError(0, kStageKind));
    manager().SkipTutorial(0, kStageKind);
    EXPECT_FALSE(manager().IsTutorialError(0, kStageKind));
    EXPECT_TRUE(manager().IsTutorialFinish(0, kStageKind));
    EXPECT_FALSE(manager().IsTutorialFinish(32, kStageKind));
}

TEST(TutorialIds, PackAndUnpackTheirDecimalFields) {
    // The decimal fields are scene, two digits of action, one of string type, three of state and
    // two of index: 17|09|4|256|12.
    const unsigned int id = TutorialManager::ConvertType(17, 9, 4, 256, 12);
    EXPECT_EQ(id, 1709425612u);
    EXPECT_EQ(TutorialData::SceneOf(id), 17);
    EXPECT_EQ(TutorialData::ActionOf(id), 9);
    EXPECT_EQ(TutorialData::StringTypeOf(id), 4);
    EXPECT_EQ(TutorialData::StateOf(id), 256);
    EXPECT_EQ(TutorialData::IndexOf(id), 12);
    // The tag is the id with its string type digit set to 0, so steps differing only in that digit
    // share a tag.
    EXPECT_EQ(TutorialManager::GetParseringTag(id), 1709025612u);
}

TEST(TutorialInstance, IsNullUntilCreatedAndCreatedOnce) {
    // Starts from no instance, whatever ran before; the purge at the end leaves none behind for
    // later tests.
    TutorialManager::PurgeInstance();
    EXPECT_EQ(TutorialManager::GetInstance(), nullptr);
    TutorialManager::GlobalInit();
    TutorialManager* first = TutorialManager::GetInstance();
    ASSERT_NE(first, nullptr);
    TutorialManager::GlobalInit();
    EXPECT_EQ(TutorialManager::GetInstance(), first);
    TutorialManager::PurgeInstance();
}

} // namespace
