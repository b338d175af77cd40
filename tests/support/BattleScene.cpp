/*
 * Brings in a battle scene even when another scene is running: the old one first gives way to an
 * empty scene for one frame, so its teardown cannot clear managers the new battle has already
 * filled.
 */
#include "BattleScene.h"

#include "app/BaseScene.h"
#include "base/Director.h"
#include "base/Random.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"
#include "resources/TextureCache.h"

namespace testing_support {

namespace {

void OneFrame() {
    eng::TextureCache::instance().waitForAsyncLoads();
    eng::Director::instance().mainLoop();
}

} // namespace

PlayScene* RunBattleScene(int stageKind, int stageKey, unsigned seed) {
    eng::Director& director = eng::Director::instance();
    const bool later = director.getRunningScene() != nullptr;
    if (later) {
        director.replaceScene(eng::Scene::create());
        OneFrame();
    }
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = stageKind;
    data->StageKey = stageKey;
    // Seeded after that frame, so random numbers drawn in it do not shift the battle's.
    eng::Random::seed(seed);
    eng::Scene* scene = PlayScene::scene();
    if (later) {
        director.replaceScene(scene);
        OneFrame();
    } else {
        director.runWithScene(scene);
    }
    return dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay));
}

} // namespace testing_support
