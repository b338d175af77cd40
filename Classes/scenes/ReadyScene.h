#pragma once

#include "app/BaseScene.h"

// The pre-battle ready scene (untagged layer, kind 3).
class ReadyScene : public BaseScene {
public:
    ReadyScene();
    ENG_CREATE_FUNC(ReadyScene)
    // A new engine scene holding a new ready layer.
    static eng::Scene* scene();

    bool init() override;
    // Touch of the ready scene's main menu.
    void SetTouchEnable(bool enable);

    std::string describe() const override { return "ReadyScene"; }
};
