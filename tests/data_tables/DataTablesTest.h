#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "data/GGGameData.h"

#include <string>

// The game data store read from the enciphered fixture tables. A patched copy written by
// patchDataFile (the writable folder's "Resources/" copy wins over the fixtures) lets a test give one
// table a broken or special file.
class DataTablesTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GGGameData& data() { return *GGGameData::sharedGameData(); }
    // Runs every content loader and the update flags from the current search roots.
    void loadAll();
    // Writes "Resources/<name>" in the writable folder: `text` enciphered as a data file, or the raw
    // bytes as they are.
    void patchDataFile(const std::string& name, const std::string& text, bool encipher = true);
    // Lines logged since the last clear that contain `fragment`.
    static int logLines(const std::string& fragment);

    testing_support::TempDir writable;
};
