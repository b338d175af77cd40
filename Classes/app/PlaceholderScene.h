#pragma once

#include "nodes/Layer.h"

namespace eng {
class Scene;
}

// The first scene until the title scene is built: an empty layer on a plain scene.
class PlaceholderScene : public eng::Layer {
public:
    ENG_CREATE_FUNC(PlaceholderScene)
    // A new scene holding one placeholder layer; logs that it stands in for the title scene.
    static eng::Scene* scene();

    std::string describe() const override { return "PlaceholderScene"; }
};
