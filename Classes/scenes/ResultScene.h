#pragma once

#include "app/BaseScene.h"

// The scene a battle ends in (layer tag 1007, kind 5). So far only the base scene and its main menu: it
// shows nothing of the outcome the battle leaves in the play values.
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
