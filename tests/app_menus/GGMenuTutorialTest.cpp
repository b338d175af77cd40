/*
 * Runs a base scene with a GGMenu and a ScrollMenu under a tutorial step that highlights a
 * rectangle, and checks which taps still press buttons and which move the tutorial on. The fixture
 * writes a step table as an encrypted data file, initializes the tutorial manager from it, then
 * builds the scene and starts the tutorial. Stage map and battle scenes are both covered, because
 * they differ on a tap inside the rectangle that hits no button. The tutorial manager is a shared
 * instance, so it is purged before each load and after each test.
 */
#include "DataFileKey.h"
#include "MenusTestSupport.h"
#include "TempDir.h"
#include "app/BaseScene.h"
#include "app/GGMenu.h"
#include "app/ScrollMenu.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <memory>
#include <string>

using menus_test::Button;

namespace {

// One passive touch-gate step for the stage map (kind 2) and one for the battle (kind 4), both
// highlighting (150..250, 470..530) on the screen (the table measures y from the top).
const char* const kGateTable = R"({"ErrorCode": 0, "TutorialList": [
    {"Type": 208300001, "StringIndex": 0, "PosX": 200, "PosY": 140, "Width": 100, "Height": 60,
     "Timer": 0, "BackScreen": 0},
    {"Type": 408300001, "StringIndex": 0, "PosX": 200, "PosY": 140, "Width": 100, "Height": 60,
     "Timer": 0, "BackScreen": 0}]})";

// Two touch-gate steps of the stage map, one after the other, on the same rectangle.
const char* const kTwoGatesTable = R"({"ErrorCode": 0, "TutorialList": [
    {"Type": 208300001, "StringIndex": 0, "PosX": 200, "PosY": 140, "Width": 100, "Height": 60,
     "Timer": 0, "BackScreen": 0},
    {"Type": 208300002, "StringIndex": 0, "PosX": 200, "PosY": 140, "Width": 100, "Height": 60,
     "Timer": 0, "BackScreen": 0}]})";

constexpr int kStageMapKind = 2;
constexpr int kBattleKind = 4;
// In the middle of the highlight. The table's PosY of 140 from the top is 640 - 140 = 500 here,
// where y runs upwards.
constexpr eng::Vec2 kGatedButton{200, 500};
// Inside the highlighted rectangle, but clear of the 40 by 30 button placed at (200, 500).
constexpr eng::Vec2 kGateWithoutButton{160, 480};
constexpr eng::Vec2 kButtonOutside{600, 300};
constexpr eng::Vec2 kScrollButtonOutside{600, 150};

class GateScene : public BaseScene {
public:
    // Kind and pending mask are set before init() so that they are in place while it runs. If
    // init() fails, the layer is deleted here and null is returned; otherwise the autorelease pool
    // takes over ownership.
    static GateScene* make(int kind) {
        auto* layer = new GateScene();
        layer->SceneKind = kind;
        layer->m_nPendingTutorialMask = -1;
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
};

// A base scene of the parameter's kind running with a GGMenu (a small button under the gate,
// one outside it) and a ScrollMenu (one button outside), and the gate step of that kind shown.
class GGMenuTutorialTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        // The writable path must point into the temporary folder before loadTable writes there.
        files.setWritablePath(writable.path());
        loadTable(kGateTable);
    }
    // Replaces the current table. The manager is purged before the file is written and set up
    // again afterwards, so a test can call this a second time without keeping steps from the first
    // table.
    void loadTable(const char* table) {
        TutorialManager::PurgeInstance();
        const std::string folder = writable.path() + "Resources/Data/";
        eng::FileUtils& files = eng::FileUtils::getInstance();
        ASSERT_TRUE(files.createDirectory(folder));
        ASSERT_TRUE(
            files.writeFileAtomically(folder + "Tutorial_All.dat",
                                      GGEncryptManager::sharedEncrytManager()->Encrypt(table, kDataFileKey)));
        TutorialManager::GlobalInit();
        ASSERT_EQ(tutorial().Initialize(), 1);
    }
    void TearDown() override {
        // The scene goes first, while the tutorial manager and the Java side still exist for
        // anything its nodes do on the way out.
        director().reset();
        TutorialManager::PurgeInstance();
        eng::JavaSide::install(nullptr);
        MenusTest::TearDown();
    }

    // Puts a new scene on stage and starts its tutorial. The battle tests also pass the play
    // layer's tag; the stage map runs without one.
    void showGate(int kind, int tag = eng::Node::kInvalidTag) {
        GateScene* base = GateScene::make(kind);
        ASSERT_NE(base, nullptr);
        base->setTag(tag);
        GGMenu* menu =
            GGMenu::create(Button(owner, kGatedButton, eng::Size(40, 30)), Button(owner, kButtonOutside));
        menu->setPosition(0, 0);
        base->addChild(menu);
        base->addChild(ScrollMenu::createWithArray({Button(owner, kScrollButtonOutside)}));
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(base);
        director().runWithScene(holder);
        frames(1);
        tutorial().StartTutorial(0);
        ASSERT_TRUE(tutorial().IsTutorial());
    }
    TutorialManager& tutorial() { return *TutorialManager::GetInstance(); }

    testing_support::TempDir writable;
    std::shared_ptr<eng::StandInJavaSide> java;
};

TEST_F(GGMenuTutorialTest, EveryMenuRefusesTouchesAwayFromTheHighlightedPoint) {
    for (int kind : {kStageMapKind, kBattleKind}) {
        SCOPED_TRACE(kind);
        // The owner is shared by both rounds, so presses from the first must not count in the
        // second.
        owner->senders.clear();
        showGate(kind, kind == kBattleKind ? kSceneLayerPlay : eng::Node::kInvalidTag);
        tap(kButtonOutside);
        tap(kScrollButtonOutside);
        EXPECT_EQ(owner->presses(), 0);
        EXPECT_TRUE(tutorial().IsTutorial());
        // Ending the single step here lets the next round start its own tutorial from a clean
        // state.
        tap(kGatedButton); // ends this kind's tutorial
    }
}

TEST_F(GGMenuTutorialTest, OutsideTheBattleAReleaseOnThePointAdvancesEvenWithoutAButtonThere) {
    showGate(kStageMapKind);
    // On the stage map the release alone completes the step, though no button was pressed.
    tap(kGateWithoutButton);
    EXPECT_FALSE(tutorial().IsTutorial());
    EXPECT_EQ(owner->presses(), 0);
}

TEST_F(GGMenuTutorialTest, InTheBattleOnlyAButtonOnThePointTakesTheTouch) {
    showGate(kBattleKind, kSceneLayerPlay);
    // The same tap in the battle leaves the step showing, since no button lies under it.
    tap(kGateWithoutButton);
    EXPECT_TRUE(tutorial().IsTutorial());
}

TEST_F(GGMenuTutorialTest, PressingTheButtonOnThePointPressesItOnceAndAdvances) {
    for (int kind : {kStageMapKind, kBattleKind}) {
        SCOPED_TRACE(kind);
        owner->senders.clear();
        showGate(kind, kind == kBattleKind ? kSceneLayerPlay : eng::Node::kInvalidTag);
        tap(kGatedButton);
        // Exactly one press: the tap that advances the tutorial must not also trigger the button a
        // second time.
        EXPECT_EQ(owner->presses(), 1);
        EXPECT_FALSE(tutorial().IsTutorial());
    }
}

// Both menus of the scene claim a touch on the point and see its lift; the lift is one step.
TEST_F(GGMenuTutorialTest, OneReleaseAdvancesOneStepHoweverManyMenusSeeIt) {
    // A table with one step could not tell one advance from two, as the tutorial would be over
    // either way. With two steps, a double advance would already end it on the first tap.
    loadTable(kTwoGatesTable);
    showGate(kStageMapKind);
    tap(kGateWithoutButton);
    EXPECT_TRUE(tutorial().IsTutorial()) << "the second step shows";
    tap(kGateWithoutButton);
    EXPECT_FALSE(tutorial().IsTutorial());
}

} // namespace
