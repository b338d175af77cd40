#pragma once

#include "nodes/Node.h"

// The scene's layer of that class (a scene holds its layers as direct children), or null.
template <class Layer> const Layer* SceneLayer(const eng::Node* scene) {
    if (!scene) {
        return nullptr;
    }
    for (const eng::Node* child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const Layer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}
