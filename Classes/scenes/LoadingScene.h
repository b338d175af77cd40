#pragma once

#include "app/BaseScene.h"

// The loading scene before a battle (layer tag 1002, kind -1): its half-second tick enters the
// battle through the transition layer once 5.5 s have passed.
class LoadingScene : public BaseScene {
public:
    ENG_CREATE_FUNC(LoadingScene)
    // A new engine scene holding a new loading layer tagged 1002.
    static eng::Scene* scene();

    bool init() override;
    void OnTick(float dt);

    std::string describe() const override { return "LoadingScene"; }

private:
    float m_fElapsed = 0;
};
