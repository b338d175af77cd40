#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include <string>
#include <vector>

class PlayScene;

namespace eng {
class Node;
}

// A battle built from the fixture tables and stage files, with the battle interface's sprite sheets
// written as patched copies into the writable folder. The account starts without skills, items, X-Men
// or stage records; each test gives it what it needs before StartBattle.
class HudTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the stage, builds a battle scene and makes it the running one (no frame run); its battle
    // layer, or null.
    PlayScene* StartBattle(int stageKind, int stageKey);

    // The account owns the skill of that hero and type at that level.
    static void OwnSkill(int owner, int type, int level);
    // The text of a label node, "" for anything else.
    static std::string TextOf(const eng::Node* node);

    testing_support::TempDir writable;

private:
    void WriteSheet(const std::string& name, const std::vector<std::string>& frames);
};
