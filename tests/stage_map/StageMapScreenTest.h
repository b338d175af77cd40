#pragma once

#include "ScreenTest.h"

#include "scenes/AutoPlayPopup.h"
#include "scenes/NewStageSelectPage.h"
#include "scenes/NewStageSelectScene.h"

#include <json/value.h>
#include <string>
#include <vector>

namespace stage_map_test {

// The stage map as the player meets it: the account and the progress of StageMapAccount.h, and a table of the
// castles' values of this folder's own (castle n of either campaign opens at level (n - 1) / 5 + 1, so
// island k at level k + 2, and gives 100 n, 150 n and 2000 n experience).
class StageMapScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    // The map running, also kept in `map`.
    NewStageSelectScene* runMap();
    NewStageSelectPage* page() const { return map->GetPage(); }
    // Drags the map until the castle (campaign number) stands mid-screen, then taps it.
    void tapCastle(int castle);
    // The map, then the page of the castle through a tap.
    NewStageSelectPage* openPage(int castle);
    // The auto-play popup open on the page, or null.
    AutoPlayPopup* autoPlayPopup() const;
    // The message box open on `parent` with that text, or null.
    static MessagePopup* messageOn(eng::Node* parent, int stringId);

    // Where the centre of a node lies on the screen.
    eng::Vec2 onScreen(const eng::Node* node) const;
    // How far the map has scrolled: its container's offset.
    eng::Vec2 mapOffset() const;

    // The layers the running scene changed to, by their names, in order (transitions left out).
    const std::vector<std::string>& sceneChanges() const { return scenes_; }
    // "ClientConfig.txt" as the disk holds it.
    Json::Value savedConfig() const;

    static int castleIndex(int castle) { return StageMapLayout::CampaignCastle(castle) - 1; }

    NewStageSelectScene* map = nullptr;

private:
    std::vector<std::string> scenes_;
};

} // namespace stage_map_test
