#pragma once

#include "app/BaseScene.h"

// The lobby (layer tag 1003, kind 1). Right after an X-Man training battle it opens the X-Man
// training popup, unless a tutorial is running.
class PubScene : public BaseScene {
public:
    PubScene();
    ENG_CREATE_FUNC(PubScene)
    // A new engine scene holding a new lobby layer tagged 1003.
    static eng::Scene* scene();

    bool init() override;
    // Touch of the lobby's main menu.
    void SetTouchEnable(bool enable);

    std::string describe() const override { return "PubScene"; }
};
