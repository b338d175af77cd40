#include "battle/PlayScene.h"

PlayScene::PlayScene() {
    SceneKind = 4;
}

eng::Scene* PlayScene::scene() {
    return MakeScene<PlayScene>(kSceneLayerPlay);
}
