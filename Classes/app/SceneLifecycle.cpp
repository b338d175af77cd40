/*
 * Hands one app pause or resume to a single layer: the loop returns after the first match, so a
 * second matching layer hears nothing.
 */
#include "app/SceneLifecycle.h"

#include "app/BaseScene.h"
#include "nodes/Scene.h"

void ForwardToSceneLayer(eng::Scene* scene, bool background) {
    if (!scene) {
        return;
    }
    for (eng::Node* child : scene->getChildren()) {
        auto* layer = dynamic_cast<BaseScene*>(child);
        if (!layer || layer->SceneKind < 0) {
            continue;
        }
        if (background) {
            layer->DidEnterBackground();
        } else {
            layer->WillEnterForeground();
        }
        return;
    }
}
