/*
 * Checks only the running scene's direct children, in child order, and returns the first match, so
 * a layer nested deeper is not found.
 */
#include "app/RunningGameScene.h"

#include "app/BaseScene.h"
#include "base/Director.h"
#include "nodes/Scene.h"

BaseScene* RunningGameScene() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    if (!running) {
        return nullptr;
    }
    for (eng::Node* child : running->getChildren()) {
        if (auto* scene = dynamic_cast<BaseScene*>(child); scene && scene->SceneKind != -1) {
            return scene;
        }
    }
    return nullptr;
}
