#include "scenes/LoadingScene.h"

#include "app/EmptyScene.h"
#include "base/Director.h"
#include "battle/PlayScene.h"

namespace {

constexpr float kTickSeconds = 0.5f;
constexpr float kLoadingSeconds = 5.5f;

} // namespace

eng::Scene* LoadingScene::scene() {
    return MakeScene<LoadingScene>(kSceneLayerLoading);
}

bool LoadingScene::init() {
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    schedule(&LoadingScene::OnTick, kTickSeconds);
    return true;
}

void LoadingScene::OnTick(float dt) {
    m_fElapsed += dt;
    if (m_fElapsed + 1e-4f < kLoadingSeconds) {
        return;
    }
    unschedule(&LoadingScene::OnTick);
    eng::Director::instance().replaceScene(EmptyScene<PlayScene>::scene());
}
