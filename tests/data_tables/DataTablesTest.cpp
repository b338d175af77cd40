/*
 * Points the shared game data store at the fixture tables before each test and empties it
 * afterwards, with a fresh account both times.
 */
#include "DataTablesTest.h"

#include "DataFilePatch.h"

#include "platform/FileUtils.h"


void DataTablesTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    data().m_AccountInfo = AccountInfo();
}

void DataTablesTest::TearDown() {
    // Later tests start from empty tables whatever this one loaded.
    eng::FileUtils::getInstance().setSearchRoots({writable.path()});
    loadAll();
    // Reset after the loads, because loading the texts can itself rewrite the account's language.
    data().m_AccountInfo = AccountInfo();
    EngineTest::TearDown();
}

void DataTablesTest::loadAll() {
    data().LoadContentTables();
    data().LoadGameUpdatInfo();
}

void DataTablesTest::patchDataFile(const std::string& name, const std::string& text, bool encipher) {
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), name, text, encipher));
}

int DataTablesTest::logLines(const std::string& fragment) { return testing_support::CountLogLines(fragment); }
