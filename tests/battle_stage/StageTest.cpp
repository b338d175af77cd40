#include "StageTest.h"

#include "DataFileKey.h"
#include "base/Log.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <algorithm>

void StageTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    eng::Random::seed(7);
    GGGameData::sharedGameData()->m_AccountInfo = AccountInfo();
    GGGameData::sharedGameData()->m_StageWaveCount = 0;
}

void StageTest::TearDown() {
    stages().Clear();
    GGGameData::sharedGameData()->m_AccountInfo = AccountInfo();
    GGGameData::sharedGameData()->m_StageWaveCount = 0;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

void StageTest::patchDataFile(const std::string& name, const std::string& text, bool encipher) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = writable.path() + "Resources/" + name;
    ASSERT_TRUE(files.createDirectory(path.substr(0, path.rfind('/'))));
    const std::string bytes =
        encipher ? GGEncryptManager::sharedEncrytManager()->Encrypt(text, std::string(kDataFileKey)) : text;
    ASSERT_TRUE(files.writeFileAtomically(path, bytes));
}

int StageTest::logLines(const std::string& fragment) {
    const std::vector<std::string> lines = eng::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

std::string StageTest::Letters(const EnemyWaveList& wave) {
    std::string letters;
    for (const _kAnimChar kind : wave) {
        const bool enemy = kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_N;
        letters += enemy ? static_cast<char>('A' + kind - kAnimChar_Enemy_A) : '?';
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::string StageTest::QuestWave(int wave) {
    EnemyWaveList list;
    stages().CopyEnemyWaveList(0, wave, &list);
    return Letters(list);
}
