#include "scenes/ReadyScene.h"

#include "app/GGMenu.h"

ReadyScene::ReadyScene() {
    SceneKind = 3;
}

eng::Scene* ReadyScene::scene() {
    return MakeScene<ReadyScene>();
}

bool ReadyScene::init() {
    return BaseScene::init() && AddMainMenu();
}

void ReadyScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
}
