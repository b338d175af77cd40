/*
 * Builds and clears the battle the scenery tests run on, and measures what happened in it by
 * counting. Picture counts come from the stage manager's kept sprites and sound counts from the
 * audio engine's call record, so neither needs anything drawn or heard.
 */
#include "SceneryTest.h"
#include "BattleScene.h"
#include "BattleFixtureData.h"

#include "audio/AudioEngine.h"
#include "battle/GGStageManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"
#include "resources/Sprite.h"
#include "resources/Texture2D.h"

#include <algorithm>

void SceneryTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT, std::string(FIXTURE_DIR) + "/anim/"});
    testing_support::LoadBattleFixtureData();
}

void SceneryTest::TearDown() {
    // A plain pointer that owns nothing, so it is dropped before the battle state is cleared.
    battle = nullptr;
    testing_support::ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* SceneryTest::StartBattle(int stageKind, int stageKey) {
    battle = testing_support::RunBattleScene(stageKind, stageKey);
    // A stage that did not load gives null here, though the member still holds what was run.
    return battle && battle->IsStageLoaded() ? battle : nullptr;
}

GGStageManager& SceneryTest::Stage() {
    return *GGStageManager::sharedStageManager();
}

std::string SceneryTest::PictureOf(const eng::Sprite* sprite) {
    const eng::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    return texture ? texture->getPath() : std::string();
}

int SceneryTest::CountPictures(const std::string& part) {
    const auto& kept = Stage().GetRetainedSprites();
    return static_cast<int>(std::count_if(kept.begin(), kept.end(), [&](const auto& sprite) {
        // A sprite without a texture yields "", which matches no non-empty part; clouds off the
        // layer count while kept.
        return PictureOf(sprite.get()).find(part) != std::string::npos;
    }));
}

int SceneryTest::DrumSounds() {
    const auto& calls = eng::AudioEngine::getInstance().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const eng::AudioEngine::Call& call) {
        // This is a running total, so tests compare against an earlier reading: one PlayDrum turns
        // n into n + 1.
        return call.op == eng::AudioEngine::Op::PlayEffect &&
               call.path.find("Ch_drummer_play") != std::string::npos;
    }));
}
