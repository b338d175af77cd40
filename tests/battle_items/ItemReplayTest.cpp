#include "ItemBattleTest.h"

#include "battle/PlayScene.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <string>
#include <vector>

using testing_support::BattleReplay;
using testing_support::BattleTally;
using testing_support::ReplayInput;

namespace {

constexpr int kFrames = 1400;
const std::string kSpinnerOff = "java com/Platform/PlatformManager.Progress(Z)V (false)";

// Three items of one battle; the dice and the rental cannon go by themselves, the others are pressed.
// Nothing but the cannon shoots, and at the account's level its balls kill nobody in these frames, so
// the kills and the score are the items' own (the rental cannon's are its level-50 balls'); castle 1
// brings its eight enemies.
struct ItemGroup {
    const char* name;
    std::vector<int> items;
    int kills;
    int score;
};

const ItemGroup kGroups[] = {
    {"dice_rental_goat", {52010005, 52010010, 52010001}, 2, 20},
    {"pig_heal_manaheal", {52010003, 52010004, 52010006}, 5, 50},
    {"coaltar_recycle_shield", {52010007, 52010008, 52010009}, 0, 0},
    {"redcard_sneeze", {52010002, 52010011}, 6, 70},
};

ReplayInput Press(int frame, int tag) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Press;
    input.tag = tag;
    return input;
}

} // namespace

class ItemReplayTest : public ItemBattleTest, public ::testing::WithParamInterface<ItemGroup> {
protected:
    // One whole battle with the group's items; its digest.
    std::vector<std::string> Play() {
        PlayScene* layer = StartWithItems(GetParam().items);
        EXPECT_NE(nullptr, layer);
        if (!layer) {
            return {};
        }
        std::vector<ReplayInput> presses;
        for (int slot = 0; slot < 3; ++slot) {
            // Apart enough that each cut-in and effect has passed before the next.
            presses.push_back(Press(Next() + 60 + slot * 400, kButtonTag + slot));
        }
        Frames(kFrames - replay.Frame(), presses);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(0, GGGameData::sharedGameData()->m_AccountInfo.ItemSlotIndex[slot]) << "slot " << slot;
        }
        const BattleTally tally = BattleReplay::Tally();
        EXPECT_EQ(8, tally.spawned);
        EXPECT_EQ(GetParam().kills, tally.killed);
        EXPECT_EQ(GetParam().score, tally.score);
        EXPECT_EQ(kPlayState_Play, tally.playState);
        // The reply's hand-over (the spinner call) may still land a frame apart between two runs; the
        // requests themselves and everything the battle does stay in.
        std::vector<std::string> digest = replay.Digest();
        digest.erase(std::remove(digest.begin(), digest.end(), kSpinnerOff), digest.end());
        EndBattle();
        return digest;
    }
};

// Every item is used in a fixture battle, and the battle plays the same twice.
TEST_P(ItemReplayTest, EveryItemPlaysTheSameTwice) {
    const std::vector<std::string> first = Play();
    const std::vector<std::string> second = Play();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i]) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllItems, ItemReplayTest, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<ItemGroup>& info) {
                             return std::string(info.param.name);
                         });
