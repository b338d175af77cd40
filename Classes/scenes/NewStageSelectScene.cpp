#include "scenes/NewStageSelectScene.h"

#include "app/GGMenu.h"

NewStageSelectScene::NewStageSelectScene() {
    SceneKind = 2;
}

eng::Scene* NewStageSelectScene::scene() {
    return MakeScene<NewStageSelectScene>(kSceneLayerStageSelect);
}

bool NewStageSelectScene::init() {
    return BaseScene::init() && AddMainMenu();
}

void NewStageSelectScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}
