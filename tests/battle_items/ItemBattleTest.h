#pragma once

#include "BattleFieldTest.h"
#include "GameServer.h"

#include <functional>
#include <string>
#include <vector>

class GGGameData;
class GGItem;
class GGUnit;
class PlayScene;

// An enemy A running at x on its lane, not counted as spawned; null without a battle.
GGUnit* EnemyAt(float x);

// A battle of castle 1 whose cannon cannot be beaten, with up to three items equipped and their buttons
// on the item board (the fixtures carry no button art, so the buttons are made here). The use_item
// requests reach the local game server, so that no failed reply stops the battle with its popup.
class ItemBattleTest : public testing_support::BattleFieldTest {
protected:
    static constexpr int kButtonTag = 145;
    static constexpr int kStartLimit = 1000;

    void SetUp() override;
    void TearDown() override;
    // Starts with the items of the three slots (0 for none) and runs to play; the layer, or null.
    // `prepare` runs on the game data before the battle is built.
    PlayScene* StartWithItems(std::vector<int> items, unsigned seed = 1234,
                              std::function<void(GGGameData&)> prepare = nullptr);
    int Next() const { return replay.Frame() + 1; }
    // `n` more frames with the inputs due in them. Before each frame the requests sent so far are
    // answered, so that a reply lands on the same frame in every run.
    void Frames(int n, const std::vector<testing_support::ReplayInput>& inputs = {});
    // Presses the item button of `slot` before the next frame, then runs `frames` frames.
    void UseSlot(int slot, int frames);
    // Sound lines of the digest from `from` on.
    std::vector<std::string> SoundsSince(std::size_t from) const;
    // The file of battle sound `index` (it is played once to find it: call after the frames checked).
    static std::string SoundPath(int index);

    testing_support::GameServer server;
};
