/*
 * Builds battles in different modes and checks the scenery that the stage manager puts on the
 * battle layer. A table-driven test compares what each mode builds: folder, picture counts, gate,
 * drummer, foreground and night fires. The single tests then follow the elevators' ride and the
 * hiding, blinking and clearing of the scenery. Each test calls StartBattle first, since the
 * sprites are reached through Stage() and exist only once a battle has been built.
 */
#include "SceneryTest.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/PlayScene.h"
#include "data/PlayInfo.h"
#include "resources/Sprite.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The size check has to come first: for a text shorter than the ending the subtraction would wrap
// around to a huge position, and compare would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One expected castle for each row. The stage key also selects the time of day where a castle has
// two folders: in the table key 1 goes with a day folder, keys 11 and 12 with a night folder.
struct SceneryCase {
    const char* name;
    int stageKind;
    int stageKey;
    // Ends with a slash, because the test appends picture names directly: "Stage/02/day/" gives
    // "Stage/02/day/Bg_01.png".
    const char* folder;
    // Pictures of the castle itself, before the three of the cannon port.
    int castlePictures;
    // 0 where the castle has no drummer.
    float drummerY;
    // The foreground's place; (-1, -1) where there is none.
    eng::Vec2 foreground;
    // Also decides the decoration: a count above 0 makes the test expect exactly one night
    // decoration, however many fires there are.
    int nightFires;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const SceneryCase& c, std::ostream* os) {
    *os << c.name;
}

// Extreme, event, training and combo differ only in kind and key: all four must show the same
// castle from Stage/01.
const SceneryCase kSceneries[] = {
    {"Extreme", kStageKind_Extreme, 1, "Stage/01/", 4, 461, {363, 195}, 0},
    {"Event", kStageKind_Event, 20001, "Stage/01/", 4, 461, {363, 195}, 0},
    {"Training", kStageKind_Training, 1, "Stage/01/", 4, 461, {363, 195}, 0},
    {"Combo", kStageKind_Combo, 1, "Stage/01/", 4, 461, {363, 195}, 0},
    {"Castle2Day", 2, 1, "Stage/02/day/", 3, 506, {480, 190}, 0},
    {"Castle2Night", 2, 11, "Stage/02/night/", 3, 506, {480, 190}, 0},
    {"Castle3Day", 3, 1, "Stage/03/day/", 3, 521, {125, 180}, 0},
    {"ElevatorDay", 4, 1, "Stage/04/day/", 8, 473, {480, 85}, 0},
    {"ElevatorNight", 4, 11, "Stage/04/night/", 8, 473, {480, 85}, 2},
    {"Castle5Night", 5, 12, "Stage/05/night/", 4, 531, {-1, -1}, 0},
    {"Castle6Day", 6, 1, "Stage/06/day/", 4, 491, {241, 197}, 0},
    {"DoorCastle", kStageKind_Door, 1, "Stage/07/", 1, 0, {-1, -1}, 0},
};

class SceneryByModeTest : public SceneryTest, public ::testing::WithParamInterface<SceneryCase> {};

// Each mode dresses its own castle from its folder; every castle gets the cannon port and the gate, and
// every one but the door castle a drummer.
TEST_P(SceneryByModeTest, BuildsTheCastleOfTheMode) {
    const SceneryCase& c = GetParam();
    ASSERT_NE(nullptr, StartBattle(c.stageKind, c.stageKey));
    const std::string folder = c.folder;
    EXPECT_EQ(folder, Stage().GetStagePath());
    // The three added are the cannon port's pictures. The drummer's picture is counted as well and
    // has to be taken off: Castle2Day expects 3 + 3 = 6 after removing the drummer from a count of
    // 7, while DoorCastle expects 1 + 3 = 4 with nothing to remove.
    EXPECT_EQ(c.castlePictures + 3, CountPictures(".png") - (c.drummerY > 0 ? 1 : 0));
    EXPECT_EQ(1, CountPictures(folder + "Bg_01.png"));
    EXPECT_EQ(1, CountPictures(folder + "Cs_cannonport_01.png"));
    EXPECT_EQ(1, CountPictures(folder + "Cs_cannonport_03.png"));

    eng::Sprite* gate = Stage().FindSpriteByTag(GGStageManager::kCastleGateTag);
    ASSERT_NE(nullptr, gate);
    // Only the ending is compared, so a picture path may carry a resource root in front of the
    // stage folder.
    EXPECT_TRUE(EndsWith(PictureOf(gate), folder + "Cs_cannonport_02.png")) << PictureOf(gate);
    EXPECT_EQ(eng::Vec2(843, 161), gate->getPosition());
    EXPECT_EQ(36, gate->getZOrder());
    EXPECT_EQ(battle, gate->getParent());

    eng::Sprite* drummer = Stage().FindSpriteByTag(GGStageManager::kDrummerTag);
    // A drummerY of 0 doubles as the sign for no drummer; both the lookup by tag and the getter
    // must then answer null.
    if (c.drummerY > 0) {
        ASSERT_NE(nullptr, drummer);
        EXPECT_EQ(drummer, Stage().GetDrummer());
        EXPECT_EQ(eng::Vec2(98, c.drummerY), drummer->getPosition());
        EXPECT_EQ(12, drummer->getZOrder());
        // Idling from the first frame.
        EXPECT_EQ(1u, drummer->getNumberOfRunningActions());
    } else {
        EXPECT_EQ(nullptr, drummer);
        EXPECT_EQ(nullptr, Stage().GetDrummer());
    }

    int foregrounds = 0;
    // The foreground is recognised by its picture name. Place and layer are checked inside the
    // loop, so the count after it is needed: with no match at all the loop would pass without
    // checking anything.
    for (const auto& sprite : Stage().GetRetainedSprites()) {
        if (EndsWith(PictureOf(sprite.get()), "Fg_01.png")) {
            ++foregrounds;
            EXPECT_EQ(c.foreground, sprite->getPosition());
            EXPECT_EQ(48, sprite->getZOrder());
        }
    }
    // A negative x stands for the (-1, -1) of the table, so Castle5Night and DoorCastle expect no
    // foreground and the other rows exactly one.
    EXPECT_EQ(c.foreground.x < 0 ? 0 : 1, foregrounds);

    int fires = 0;
    int decorations = 0;
    for (const auto& sprite : Stage().GetRetainedSprites()) {
        // The comparison adds 1 or 0. The fires share one tag, so a lookup by tag, which answers a
        // single sprite, could not count them.
        fires += sprite->getTag() == GGStageManager::kNightFireTag;
        decorations += sprite->getTag() == GGStageManager::kNightDecoTag;
    }
    EXPECT_EQ(c.nightFires, fires);
    EXPECT_EQ(c.nightFires > 0 ? 1 : 0, decorations);
}

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there, so the names in the table must have no spaces and must be unique.
INSTANTIATE_TEST_SUITE_P(Modes, SceneryByModeTest, ::testing::ValuesIn(kSceneries),
                         [](const ::testing::TestParamInfo<SceneryCase>& info) { return info.param.name; });

// The elevator castle: its three cars start below the screen and ride up, each with its rider (when
// the draw gave it one) to the rider's stop.
TEST_F(SceneryTest, ElevatorsRideUpWithTheirRiders) {
    ASSERT_NE(nullptr, StartBattle(4, 1));
    // Expected places for one car: where it starts, where it stops, where its rider stops, and its
    // z-order. The first car, on 4, is drawn behind the two on 6.
    struct Car {
        eng::Vec2 start;
        eng::Vec2 top;
        eng::Vec2 riderTop;
        int layer;
    };
    // The rides differ in length: the first car climbs from -172 to 172, which is 344, the second
    // 383 and the third 160.
    const Car cars[3] = {
        {{279, -172}, {279, 172}, {279, 390}, 4},
        {{165, -267}, {165, 116}, {165, 271}, 6},
        {{364, -80}, {364, 80}, {364, 203}, 6},
    };
    // Bit e is set when car e has a rider: riders on the first and third cars give 1 + 4 = 5. The
    // values 0, 2 and 4 are refused further down, so at least one rider must come, and neither the
    // second nor the third car may carry the only one.
    int riderSet = 0;
    for (int e = 0; e < 3; ++e) {
        // The cars' tags are consecutive, starting at kElevatorTag.
        eng::Sprite* car = Stage().FindSpriteByTag(GGStageManager::kElevatorTag + e);
        ASSERT_NE(nullptr, car) << "elevator " << e + 1;
        EXPECT_EQ(cars[e].start, car->getPosition());
        EXPECT_EQ(cars[e].layer, car->getZOrder());
        if (GGUnit* rider = Stage().GetElevatorEnemy(e)) {
            riderSet |= 1 << e;
            EXPECT_EQ(kAnimChar_Enemy_F, rider->GetCharType());
            EXPECT_EQ(battle, rider->getParent());
        }
    }
    // Elevator 1 alone, 1 and 2, 1 and 3, 2 and 3, or all three.
    EXPECT_TRUE(riderSet == 1 || riderSet == 3 || riderSet == 5 || riderSet == 6 || riderSet == 7)
        << riderSet;
    // All three rides must be over after 4.7 seconds. The places are compared within 0.001,
    // because moving step by step in floating point need not land on the exact value.
    seconds(4.7);
    for (int e = 0; e < 3; ++e) {
        eng::Sprite* car = Stage().FindSpriteByTag(GGStageManager::kElevatorTag + e);
        EXPECT_NEAR(cars[e].top.x, car->getPositionX(), 1e-3);
        EXPECT_NEAR(cars[e].top.y, car->getPositionY(), 1e-3) << "elevator " << e + 1;
        // Which cars have riders depends on the draw, so an empty car is passed over here.
        if (GGUnit* rider = Stage().GetElevatorEnemy(e)) {
            EXPECT_NEAR(cars[e].riderTop.y, rider->getPositionY(), 1e-3) << "rider " << e + 1;
        }
    }
}

// The gate hides for the pushing items and comes back; a blink leaves every picture as it was.
TEST_F(SceneryTest, CastleGateHidesAndShows) {
    ASSERT_NE(nullptr, StartBattle(2, 1));
    eng::Sprite* gate = Stage().FindSpriteByTag(GGStageManager::kCastleGateTag);
    ASSERT_NE(nullptr, gate);
    Stage().ShowCastleGate(false);
    EXPECT_FALSE(gate->isVisible());
    // The gate is already hidden when the blink starts. The 0.6 seconds outlast the 0.5 of the
    // blink, so a blink that ended by showing every picture would be caught by the next check.
    Stage().Blink(0.5f, 3);
    seconds(0.6);
    EXPECT_FALSE(gate->isVisible());
    Stage().ShowCastleGate(true);
    EXPECT_TRUE(gate->isVisible());
}

// The whole scenery hides and shows at once, and the next stage's scenery starts shown.
TEST_F(SceneryTest, TheWholeStageHidesAndShows) {
    // The elevator castle at night is the fullest row of the table: besides its eight castle
    // pictures it has fires and a decoration, which must follow the switch too.
    ASSERT_NE(nullptr, StartBattle(4, 11));
    const std::vector<eng::RefPtr<eng::Sprite>> kept = Stage().GetRetainedSprites();
    // Guards the loops below, which would pass without checking anything on an empty list.
    ASSERT_GT(kept.size(), 1u);
    EXPECT_FALSE(Stage().IsStageHidden());
    Stage().ShowStage(false);
    EXPECT_TRUE(Stage().IsStageHidden());
    for (const auto& sprite : kept) {
        EXPECT_FALSE(sprite->isVisible()) << PictureOf(sprite.get());
    }
    // The start of play must not bring a hidden stage back.
    Stage().NotifyStartPlay();
    EXPECT_TRUE(Stage().IsStageHidden());
    Stage().ShowStage(true);
    EXPECT_FALSE(Stage().IsStageHidden());
    for (const auto& sprite : kept) {
        EXPECT_TRUE(sprite->isVisible()) << PictureOf(sprite.get());
    }

    // Hidden once more, so that the flag found false afterwards can only have been reset by Clear.
    Stage().ShowStage(false);
    Stage().Clear();
    EXPECT_FALSE(Stage().IsStageHidden());
}

// Clear takes every piece of scenery off the layer; without a battle nothing more is built.
TEST_F(SceneryTest, ClearTakesTheSceneryAway) {
    ASSERT_NE(nullptr, StartBattle(4, 11));
    // A copy of the list, not a reference to it: its counted pointers keep the sprites alive after
    // Clear has emptied the stage's own list, so their parent and actions can still be read.
    std::vector<eng::RefPtr<eng::Sprite>> kept = Stage().GetRetainedSprites();
    ASSERT_FALSE(kept.empty());
    Stage().Clear();
    EXPECT_TRUE(Stage().GetRetainedSprites().empty());
    EXPECT_EQ(nullptr, Stage().GetDrummer());
    EXPECT_EQ(nullptr, Stage().GetElevatorEnemy(0));
    for (const auto& sprite : kept) {
        EXPECT_EQ(nullptr, sprite->getParent());
        EXPECT_EQ(0u, sprite->getNumberOfRunningActions());
    }
    // Asks the layer itself, since the stage's own list is already known to be empty.
    EXPECT_EQ(nullptr, battle->getChildByTag(GGStageManager::kCastleGateTag));
    // The layer still exists, but the stage no longer has a battle to build on: adding a sprite
    // answers null, and the quake and the drum must leave the layer without a running action.
    EXPECT_EQ(nullptr, Stage().AddRetainedSprite("Stage/Bg_cloud_01.png", eng::Vec2(0, 0), 2, 0));
    Stage().EarthQuake(0.3f, 3, 3);
    Stage().PlayDrum();
    EXPECT_EQ(0u, battle->getNumberOfRunningActions());
}

} // namespace
