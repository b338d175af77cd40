#pragma once

#include "app/BaseScene.h"

// The extreme-mode scene (layer tag 1005, kind 6).
class ExtremeSelectScene : public BaseScene {
public:
    ExtremeSelectScene();
    ENG_CREATE_FUNC(ExtremeSelectScene)
    // A new engine scene holding a new extreme layer tagged 1005.
    static eng::Scene* scene();

    bool init() override;
    // Touch of the extreme scene's main menu.
    void SetTouchEnable(bool enable);

    std::string describe() const override { return "ExtremeSelectScene"; }
};
