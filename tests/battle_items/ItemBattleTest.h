#pragma once

#include "BattleFieldTest.h"
#include "GameServer.h"
#include "app/ResourceEnums.h"

#include <functional>
#include <string>
#include <vector>

class GGGameData;
class GGItem;
class GGUnit;
class GGUnitXBase;
class PlayScene;

// An enemy A running at x on its lane, not counted as spawned; null without a battle.
GGUnit* EnemyAt(float x);
// Every X-Man row (allied and enemy) with a skill row, so that X-Men can be built in the battle; the
// enemy rows lose their stamina, so that the enemy X-Men take damage.
void GiveXmenSkillRows(GGGameData& data);
// An enemy X-Man of `kind` loaded into `slot` and put on the field, as the battle brings one; null when
// it cannot be built.
GGUnitXBase* AppearEnemyXman(_kAnimChar kind, int slot);

// A battle of castle 1 whose cannon cannot be beaten, with up to three items equipped and their buttons
// on the item board (the fixtures carry no button art, so the buttons are made here). The X-Man board's
// art is there, so that X-Men lined up get their buttons. The use_item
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
    // Leaves the battle and clears its state, so that another can start.
    void EndBattle();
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
