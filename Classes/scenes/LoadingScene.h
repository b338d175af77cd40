#pragma once

#include "app/BaseScene.h"

class EffAnim;

// The pause before a battle (layer tag 1002, kind -1): a random story picture with its caption, a
// spinning loading effect and a random tip, while the sprite sheets of the screens around the battle are
// dropped; 5.5 s after it starts it enters the battle. Nothing the player does shortens or lengthens it.
class LoadingScene : public BaseScene {
public:
    ENG_CREATE_FUNC(LoadingScene)
    // A new engine scene holding a new loading layer tagged 1002.
    static eng::Scene* scene();

    bool init() override;
    // The loading effect's animation goes when the scene leaves the stage.
    void onExit() override;
    void destroy() override;

    // Every 0.5 s; the eleventh tick enters the battle.
    void Update_HalfSec(float dt);
    // Drops the sprite sheets of the lobby, ready, result and map screens.
    static void RemoveAllPList();
    // The story picture shown for a random draw: 1 to 9 without 7, whose draw shows 1.
    static int PictureNumber(long draw);

    std::string describe() const override { return "LoadingScene"; }

private:
    void AddTip(eng::Node* picture);

    EffAnim* m_pEffect = nullptr;
    // Ticks since this scene's init (not shared with the loading scenes before it).
    int m_nTicks = 0;
};
