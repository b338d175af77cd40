#pragma once

#include "app/BaseScene.h"

// The result scene after a battle (layer tag 1007, kind 5); it reads the outcome from the play values.
class ResultScene : public BaseScene {
public:
    ResultScene();
    ENG_CREATE_FUNC(ResultScene)
    // A new engine scene holding a new result layer tagged 1007.
    static eng::Scene* scene();

    bool init() override;
    // Touch of the result scene's main menu.
    void SetTouchEnable(bool enable);

    std::string describe() const override { return "ResultScene"; }
};
