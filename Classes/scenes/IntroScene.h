#pragma once

#include "app/BaseScene.h"

// The intro cut-scenes (untagged layer, kind -1).
class IntroScene : public BaseScene {
public:
    ENG_CREATE_FUNC(IntroScene)
    // A new engine scene holding a new intro layer.
    static eng::Scene* scene();

    bool init() override;
    // An exit or restart message closed here has no effect.
    void NotifyFromChildPopup(eng::Node* popup) override;

    std::string describe() const override { return "IntroScene"; }
};
