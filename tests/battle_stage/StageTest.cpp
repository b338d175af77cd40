/*
 * Gives each stage test a known start and turns waves into text that tests can compare. The game
 * data, file roots and random generator outlive a single test, so SetUp puts them into a fixed
 * state after the engine's own set-up. TearDown clears the loaded stage and resets the account and
 * roots before the engine's tear-down.
 */
#include "StageTest.h"

#include "DataFilePatch.h"

#include "base/Random.h"
#include "data/GGGameData.h"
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

// ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
// calling test goes on.
void StageTest::patchDataFile(const std::string& name, const std::string& text, bool encipher) {
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), name, text, encipher));
}

int StageTest::logLines(const std::string& fragment) { return testing_support::CountLogLines(fragment); }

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
    // An index out of range adds nothing, so it gives the same empty string as a wave without
    // enemies.
    stages().CopyEnemyWaveList(0, wave, &list);
    return Letters(list);
}
