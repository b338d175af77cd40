#pragma once

#include "app/BaseScene.h"

// The stage map (layer tag 1005, kind 2).
class NewStageSelectScene : public BaseScene {
public:
    NewStageSelectScene();
    ENG_CREATE_FUNC(NewStageSelectScene)
    // A new engine scene holding a new stage-map layer tagged 1005.
    static eng::Scene* scene();

    bool init() override;
    // Touch of the stage map's main menu.
    void SetTouchEnable(bool enable);

    std::string describe() const override { return "NewStageSelectScene"; }
};
