/*
 * Logs a line, then adds a new placeholder layer to a new scene and returns that scene.
 */
#include "app/PlaceholderScene.h"

#include "base/Log.h"
#include "nodes/Scene.h"

eng::Scene* PlaceholderScene::scene() {
    eng::Log::write("placeholder first scene: the title scene is not built yet");
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(PlaceholderScene::create());
    return scene;
}
