#include "DataTablesTest.h"

#include "DataFileKey.h"
#include "base/Log.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <algorithm>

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
    data().m_AccountInfo = AccountInfo();
    EngineTest::TearDown();
}

void DataTablesTest::loadAll() {
    data().LoadContentTables();
    data().LoadGameUpdatInfo();
}

void DataTablesTest::patchDataFile(const std::string& name, const std::string& text, bool encipher) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = writable.path() + "Resources/" + name;
    ASSERT_TRUE(files.createDirectory(path.substr(0, path.rfind('/'))));
    const std::string bytes =
        encipher ? GGEncryptManager::sharedEncrytManager()->Encrypt(text, std::string(kDataFileKey)) : text;
    ASSERT_TRUE(files.writeFileAtomically(path, bytes));
}

int DataTablesTest::logLines(const std::string& fragment) {
    const std::vector<std::string> lines = eng::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}
