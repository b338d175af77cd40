#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "battle/EnemyWaveList.h"
#include "battle/GGStageManager.h"

#include <string>

// The stage manager over the enciphered fixture stage files (FIXTURE_DATA_ROOT/Data/Stage/). A test may
// shadow one stage file with a patched copy in the writable folder's "Resources/", which wins.
class StageTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static GGStageManager& stages() { return *GGStageManager::sharedStageManager(); }
    // Writes "Resources/<name>": `text` enciphered as a data file, or the raw bytes as they are.
    void patchDataFile(const std::string& name, const std::string& text, bool encipher = true);
    // Lines logged since the test began that contain `fragment`.
    static int logLines(const std::string& fragment);
    // The kinds of a wave as sorted letters: 'A' for kind 1 ... 'N' for 14, '?' for anything else.
    static std::string Letters(const EnemyWaveList& wave);
    // Wave 0 to 9 of the loaded campaign, event or training stage as Letters.
    static std::string QuestWave(int wave);

    testing_support::TempDir writable;
};
