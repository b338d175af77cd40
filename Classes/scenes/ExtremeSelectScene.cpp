#include "scenes/ExtremeSelectScene.h"

#include "app/GGMenu.h"

ExtremeSelectScene::ExtremeSelectScene() {
    SceneKind = 6;
}

eng::Scene* ExtremeSelectScene::scene() {
    return MakeScene<ExtremeSelectScene>(kSceneLayerExtremeSelect);
}

bool ExtremeSelectScene::init() {
    return BaseScene::init() && AddMainMenu();
}

void ExtremeSelectScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}
