#include "scenes/ResultScene.h"

#include "app/GGMenu.h"

ResultScene::ResultScene() {
    SceneKind = 5;
}

eng::Scene* ResultScene::scene() {
    return MakeScene<ResultScene>(kSceneLayerResult);
}

bool ResultScene::init() {
    return BaseScene::init() && AddMainMenu();
}

void ResultScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}
