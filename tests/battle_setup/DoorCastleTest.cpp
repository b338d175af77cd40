/*
 * Checks the door pieces that a door castle puts on the battle layer. The fixture first writes a
 * placeholder sheet with their eleven frames, which must be there before a battle is started. The
 * tests then compare the hidden pieces with the doors the stage reports open, try row and index
 * pairs out of range, and make sure another castle has no pieces.
 */
#include "BattleSetupTest.h"
#include "PlaceholderSheet.h"

#include "battle/GGStageManager.h"
#include "battle/PlayScene.h"
#include "data/PlayInfo.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 4;
// The pieces lie row after row in one flat array, so the rows start at 0, 3, 5 and 8.
constexpr int kPiecesInRow[kRows] = {3, 2, 3, 3};

class DoorCastleTest : public BattleSetupTest {
protected:
    void SetUp() override {
        BattleSetupTest::SetUp();
        std::vector<std::string> frames;
        for (int i = 1; i <= 11; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "door_%02d.png", i);
            frames.push_back(name);
        }
        testing_support::WritePlaceholderSheet(writable.path(), "Stage/07/door_packing.plist", frames);
    }
};

// Castle 101 opens one door of floor 1 (drawn), both of floor 2, all three of floor 3 and none of floor 4:
// exactly the pieces of the open doors are hidden.
TEST_F(DoorCastleTest, TheStageHidesThePiecesOfTheDoorsItOpens) {
    PlayScene* battle = StartBattle(kStageKind_Door, 101);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->IsStageLoaded());
    const GGStageManager* stage = GGStageManager::sharedStageManager();
    const int hiddenPerRow[kRows] = {1, 2, 3, 0};
    // Runs on across the rows and is not reset with them: row 3, door 1 is piece 5.
    int piece = 0;
    for (int row = 1; row <= kRows; ++row) {
        int hidden = 0;
        for (int door = 1; door <= kPiecesInRow[row - 1]; ++door, ++piece) {
            eng::Sprite* sprite = battle->doorSprites[piece];
            ASSERT_NE(sprite, nullptr) << row << "/" << door;
            EXPECT_EQ(sprite->getParent(), battle);
            EXPECT_EQ(sprite->getZOrder(), 8);
            EXPECT_EQ(!sprite->isVisible(), stage->IsPetraDoorOpen(row, door)) << row << "/" << door;
            hidden += sprite->isVisible() ? 0 : 1;
        }
        EXPECT_EQ(hidden, hiddenPerRow[row - 1]) << "row " << row;
    }
    EXPECT_EQ(battle->doorSprites[11], nullptr) << "eleven pieces";
}

TEST_F(DoorCastleTest, PiecesOutsideTheirRowAreLeftAlone) {
    PlayScene* battle = StartBattle(kStageKind_Door, 101);
    ASSERT_NE(battle, nullptr);
    // Rows count from 1 to 4 and doors from 1. Row 2 has only two pieces, so {2, 3} is one past
    // its end, as {4, 4} is for row 4.
    const struct {
        int row;
        int index;
    } outside[] = {{0, 1}, {5, 1}, {2, 3}, {1, 0}, {4, 4}};
    for (const auto& c : outside) {
        battle->HidePetraDoor(c.row, c.index);
    }
    // Floor 4 opens no door: its pieces stand.
    for (int piece = 8; piece < 11; ++piece) {
        // Row 4 starts after 3 + 2 + 3 = 8 pieces and ends at 10.
        EXPECT_TRUE(battle->doorSprites[piece]->isVisible()) << piece;
    }
}

TEST_F(DoorCastleTest, OtherCastlesHaveNoDoorPieces) {
    PlayScene* battle = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(battle, nullptr);
    for (eng::Sprite* piece : battle->doorSprites) {
        EXPECT_EQ(piece, nullptr);
    }
}

} // namespace
