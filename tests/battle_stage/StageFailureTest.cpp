/*
 * Drives SetStage and LoadEnemyForNewExtream into loads that must fail: missing entries, missing
 * files, and files whose text or structure does not fit. The table rows run one after another in a
 * single test; each sets the account, may patch a file, and then expects false, one log line
 * naming the cause and one saying that the stage did not load. A failed load must also leave no
 * enemies behind, even when a block was loaded before it.
 */
#include "StageTest.h"

#include "base/Log.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

#include <vector>

namespace {

struct FailureCase {
    const char* name;
    int kind;
    // The castle; in extreme rows the wave the run continues from.
    int key;
    // A patched stage file to shadow the fixture with ("" for none), its text, and whether it is
    // enciphered as a data file.
    const char* file;
    const char* text;
    bool encipher;
    // What the log names.
    const char* logged;
};

// Entry indexes count from zero within a file: event 20011 asks for entry 10, and combo 6 for
// entry 50, as a combo stage takes ten entries. Extreme files hold 100 waves, so wave 201 needs
// file 03 and wave 141 is entry 40 of the second file. Rows with a patch stand last because the
// patched file stays in the writable folder and shadows the fixture for the rows after it.
const std::vector<FailureCase>& Cases() {
    static const std::vector<FailureCase> cases = {
        {"normal castle past the end", 2, 103, "", "", true, "No stage entry 102"},
        {"hard castle without waves", 2, 1003, "", "", true, "has no waves"},
        {"event index equal to the size", 100, 20011, "", "", true, "No stage entry 10"},
        {"event key below the first", 100, 20000, "", "", true, "No stage entry -1"},
        {"training past the end", 101, 2, "", "", true, "No stage entry 1"},
        {"combo past the end", 102, 6, "", "", true, "No stage entry 50"},
        {"extreme file missing", 1, 201, "", "", true, "NewExtreamStage_03"},
        {"extreme block past the end", 1, 141, "", "", true, "No stage entry 40"},
        {"stage file that does not parse", 100, 20001, "Data/Stage/EventStage_01.dat", "{\"QuestData\": [",
         true, "Json Parsing Failed : Data/Stage/EventStage_01.dat"},
        {"stage file not enciphered", 2, 1, "Data/Stage/NewStage_Normal.dat", "{\"QuestData\": []}", false,
         "Json Parsing Failed"},
        {"document that is no object", 101, 1, "Data/Stage/XManTrainingStage_01.dat", "[{\"Wave1\": {}}]",
         true, "Json Parsing Failed"},
        {"entries that are no array", 102, 1, "Data/Stage/ComboStage_All.dat", "{\"QuestData\": {\"0\": {}}}",
         true, "No stage entry 0"},
        {"extreme entries that are no array", 1, 1, "Data/Stage/NewExtreamStage_01.dat", "{\"QuestData\": 7}",
         true, "No stage entry 0"},
    };
    return cases;
}

TEST_F(StageTest, FailedLoadsOfEveryKindAreReported) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    for (const FailureCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The counts below are per row, so the lines of earlier rows have to go first.
        eng::Log::clear();
        if (*c.file) {
            patchDataFile(c.file, c.text, c.encipher);
        }
        // With -1 an extreme run starts from LastExtreamWave, which is how the row's key takes
        // effect in that mode.
        account.ExtremeContinueKind = -1;
        account.LastExtreamWave = c.key;

        EXPECT_FALSE(stages().SetStage(nullptr, c.kind, c.key));
        EXPECT_EQ(logLines(c.logged), 1);
        EXPECT_EQ(logLines("did not load"), 1);
        // Nothing of the failed stage is left to play.
        EXPECT_EQ(stages().GetQuestTotalEnemysCount(), 0);
    }
}

TEST_F(StageTest, AStageFileMissingFromEveryRootFails) {
    // Nothing has been written to this folder, so no mode finds its file.
    eng::FileUtils::getInstance().setSearchRoots({writable.path()});
    for (const int kind : {2, 100, 101, 102, 1}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(stages().SetStage(nullptr, kind, kind == 100 ? 20001 : 1));
    }
}

TEST_F(StageTest, AFailedBlockLoadKeepsNoWaveOfTheLastBlock) {
    // Loaded first so that there are enemies to lose when the load of wave 141 fails.
    ASSERT_TRUE(stages().LoadEnemyForNewExtream(1));
    ASSERT_GT(stages().GetComoboStageTotalEnemysCount(), 0);
    EXPECT_FALSE(stages().LoadEnemyForNewExtream(141));
    EXPECT_EQ(stages().GetComoboStageTotalEnemysCount(), 0);
}

} // namespace
