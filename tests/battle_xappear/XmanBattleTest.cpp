/*
 * Puts a battle test on a known footing and takes it down again. SetUp points the file system at
 * the fixtures and loads the tables, StartBattle replaces the running battle, and TearDown swaps
 * the scene out before the shared state is cleared. GiveXmenSkills edits the loaded tables, so it
 * has to come after SetUp.
 */
#include "XmanBattleTest.h"
#include "BattleScene.h"
#include "BattleFixtureData.h"

#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

void XmanBattleTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    testing_support::LoadBattleFixtureData();
}

void XmanBattleTest::TearDown() {
    // Cleared first, since the scene change below ends the battle it points to.
    battle = nullptr;
    if (director().getRunningScene()) {
        // The battle's teardown runs while the engine is still up.
        director().replaceScene(eng::Scene::create());
        frames(1);
    }
    testing_support::ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* XmanBattleTest::StartBattle(int stageKind, int stageKey, unsigned seed) {
    battle = testing_support::RunBattleScene(stageKind, stageKey, seed);
    return battle;
}

void XmanBattleTest::GiveXmenSkills(float damage) {
    GGGameData* data = GGGameData::sharedGameData();
    constexpr unsigned kSkillBase = 64000000;
    for (auto& [index, row] : data->m_mapEnemyData) {
        if (index < 72000000) {
            continue;
        }
        ListSkillData skill;
        // Only the last six digits count: 72000502 and 73000502 both give 64000502, so an ally and
        // an enemy of the same number and level share one skill row.
        skill.Index = kSkillBase + static_cast<unsigned>(index % 1000000);
        skill.Level = row.Level;
        skill.Damage = damage;
        skill.DamageDelay = 2;
        skill.DamageInterval = 0.5f;
        skill.DamageRepeat = 2;
        skill.DamageDuration = 2;
        data->m_mapSkillData[static_cast<int>(skill.Index)] = skill;
        row.SkillIndex = skill.Index;
    }
}

void XmanBattleTest::RunCupid(double seconds) {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    // Rounds to the nearest step: 1.3 s is 83.2 steps and runs 83.
    for (int i = 0, n = static_cast<int>(seconds * 64 + 0.5); i < n; ++i) {
        units->UpdateCupid(kDt);
    }
}
