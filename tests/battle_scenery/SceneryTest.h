#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include <string>

class GGStageManager;
class PlayScene;

namespace eng {
class Sprite;
}

// A fixture battle for the scenery: the fixture tables, stage files and animation sheets (the drummer's
// among them), an account without heroes or items, the random source pinned.
class SceneryTest : public testing_support::EngineTest {
protected:
    static constexpr float kDt = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    // Builds the battle of that stage and makes its scene the running one; its layer, or null.
    PlayScene* StartBattle(int stageKind, int stageKey);
    static GGStageManager& Stage();
    // The resource path a kept sprite was made from, relative to the resource root ("" for an effect).
    static std::string PictureOf(const eng::Sprite* sprite);
    // Kept sprites whose picture path holds `part`.
    static int CountPictures(const std::string& part);
    // Drummer sounds played so far.
    static int DrumSounds();

    PlayScene* battle = nullptr;
    testing_support::TempDir writable;
};
