#include "scenes/IntroScene.h"

eng::Scene* IntroScene::scene() {
    return MakeScene<IntroScene>();
}

bool IntroScene::init() {
    return BaseScene::init() && AddMainMenu();
}

void IntroScene::NotifyFromChildPopup(eng::Node*) {}
