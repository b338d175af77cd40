#pragma once

#include "app/BaseScene.h"

// The battle layer (tag 1006, kind 4); units and effects find it as the running scene's child
// tagged 1006.
class PlayScene : public BaseScene {
public:
    PlayScene();
    ENG_CREATE_FUNC(PlayScene)
    // A new engine scene holding a new battle layer tagged 1006.
    static eng::Scene* scene();

    std::string describe() const override { return "PlayScene"; }
};
