/*
 * Exercises the overlays that the tutorial manager puts over a running scene: what they are built
 * from, which taps they take and what they leave behind. A test runs a TutorialScene in the
 * director, presets the cleared flags so that a chosen group is next, starts a state mask, then
 * taps or runs frames. Outcomes are read from the scene's children, its press counter and touch
 * switches, the manager's flags and the save file. The flags must be set before the start, because
 * they decide which group comes up.
 */
#include "TutorialTestSupport.h"
#include "base/RefPtr.h"

#include "base/Log.h"
#include "nodes/Layer.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

using namespace tutorial_test;

namespace {

using Ids = std::vector<unsigned int>;

// The first point is the centre of both the gate and the scene's button; the second lies outside
// both.
constexpr eng::Vec2 kOnGate{200, 500};
constexpr eng::Vec2 kElsewhere{800, 100};

class TutorialOverlayTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        ASSERT_EQ(manager().Initialize(), 1);
    }

    // The id of the group an overlay shows: its item's tag, or the tag all its nodes carry; 0 for none.
    static unsigned int groupOf(const eng::Node* overlay) {
        if (!overlay || overlay->getChildren().empty()) {
            return 0;
        }
        // A tap-through overlay is a menu whose item carries the group id. A passive overlay has
        // no item, so the id comes from its last node; the check above keeps back() off an empty
        // list.
        if (dynamic_cast<const GGMenu*>(overlay)) {
            return static_cast<unsigned int>(overlay->getChildren().front()->getTag());
        }
        return overlayStepIds(overlay).back();
    }
    // Counts overlays rather than finding the first, so that an old one left beside its successor
    // shows up.
    static int overlaysOn(const eng::Node* base) {
        int count = 0;
        for (const eng::Node* child : base->getChildren()) {
            count += child->getZOrder() == 64 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(TutorialOverlayTest, TheBaseSceneStartsItsPendingTutorialAsAModalOverlay) {
    TutorialScene* scene = runScene(kStageKind, 0);
    eng::Node* overlay = overlayOf(scene);
    ASSERT_NE(dynamic_cast<GGMenu*>(overlay), nullptr);
    // The overlay's own tag is the state mask it was started with, 0 here; the group id sits on
    // the item below it.
    EXPECT_EQ(overlay->getTag(), 0);
    EXPECT_EQ(groupOf(overlay), kStageFirstLabel);

    const auto& nodes = overlay->getChildren().front()->getChildren();
    ASSERT_EQ(nodes.size(), 3u);
    auto* backdrop = dynamic_cast<eng::LayerColor*>(nodes[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getContentSize(), eng::Size(960, 640));
    EXPECT_EQ(nodes[1]->getTag(), static_cast<int>(kStageFirstPicture));
    EXPECT_NE(dynamic_cast<eng::Sprite*>(nodes[1]), nullptr);
    EXPECT_EQ(nodes[2]->getTag(), static_cast<int>(kStageFirstLabel));
    auto* label = dynamic_cast<eng::LabelTTF*>(nodes[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Drag the cannon up");
    // The file measures y from the top.
    EXPECT_EQ(label->getPosition(), eng::Vec2(480, 200));

    // The first group fades in over the scene, which takes no touches meanwhile.
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    seconds(0.75);
    EXPECT_EQ(backdrop->getOpacity(), 170);
    EXPECT_EQ(nodes[1]->getOpacity(), 255);
    EXPECT_EQ(label->getOpacity(), 255);
    // This group waits for a tap, so merely showing it clears nothing.
    EXPECT_EQ(flags(), std::string(kFixtureSteps, '0'));
}

TEST_F(TutorialOverlayTest, ATapClearsTheGroupSavesAndShowsTheNextInPlaceOfTheOld) {
    TutorialScene* scene = runScene(kStageKind);
    // runScene's default mask of -1 keeps the scene from starting a tutorial itself, so this call
    // is the only start.
    manager().StartTutorial(0);
    tap(kElsewhere);

    EXPECT_EQ(scene->presses, 0);
    // The tap saved the first group's two steps. The gate group's two were cleared afterwards, on
    // showing, so they appear in flags() but not yet in the file.
    EXPECT_EQ(saveFile(), std::string("\1\1") + std::string(kFixtureSteps - 2, '\0'));
    ASSERT_EQ(overlaysOn(scene), 1);
    eng::Node* overlay = overlayOf(scene);
    ASSERT_NE(overlay, nullptr);
    // The gate group is passive: a plain node, every node tagged with the group, cleared on sight.
    EXPECT_EQ(dynamic_cast<GGMenu*>(overlay), nullptr);
    // The gate step restricts touches but has no node of its own; only its picture appears.
    EXPECT_EQ(overlayStepIds(overlay), (Ids{kStageGatePicture}));
    EXPECT_EQ(flags(), "1111" + std::string(kFixtureSteps - 4, '0'));
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_FALSE(scene->scrollActive);
    EXPECT_TRUE(manager().IsTouchPoint(kOnGate));
    EXPECT_FALSE(manager().IsTouchPoint(kElsewhere));
}

TEST_F(TutorialOverlayTest, AGateRefusesTouchesOutsideItAndATapOnItAdvancesAndPressesTheButtonUnder) {
    TutorialScene* scene = runScene(kStageKind);
    // Clearing the first two steps makes the gate group the first one shown.
    manager().SetClearData("11");
    manager().StartTutorial(0);
    ASSERT_FALSE(manager().IsTouchPoint(kElsewhere));

    tap(kElsewhere);
    // Ten units past the gate's right edge at 250, at the gate's own height, so only the x range
    // refuses it.
    tap(eng::Vec2(260, 500));
    EXPECT_EQ(scene->presses, 0);
    EXPECT_EQ(groupOf(overlayOf(scene)), kStageGatePicture);

    // One tap does two things: it moves the tutorial on to the gauge and still reaches the button.
    tap(kOnGate);
    EXPECT_EQ(scene->presses, 1);
    EXPECT_TRUE(manager().IsTouchPoint(kElsewhere));
    ASSERT_TRUE(manager().IsTutorial());
    eng::Node* overlay = overlayOf(scene);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    auto* gauge = dynamic_cast<eng::ProgressTimer*>(overlay->getChildren().front());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getType(), eng::ProgressTimer::Type::Bar);
    EXPECT_EQ(gauge->getPosition(), eng::Vec2(480, 40));
    // The gauge is passive too, so its step, the fifth, is cleared as soon as it shows.
    EXPECT_EQ(flags(), "11111" + std::string(kFixtureSteps - 5, '0'));
    seconds(1);
    EXPECT_GT(gauge->getPercentage(), 40);
    EXPECT_LT(gauge->getPercentage(), 60);
}

TEST_F(TutorialOverlayTest, MaskStatesShowInBitOrderAndTheLastTapEndsTheTutorial) {
    TutorialScene* scene = runScene(kStageKind);
    // These five flags are all of state 0, which leaves the two mask states as the only stage
    // steps to show.
    manager().SetClearData("11111");
    manager().StartTutorial(4 | 32);
    ASSERT_NE(overlayOf(scene), nullptr);
    // 4 | 32 is 36. State 4 shows first although the table lists state 32 before it: bits go from
    // low to high.
    EXPECT_EQ(overlayOf(scene)->getTag(), 36);
    EXPECT_EQ(groupOf(overlayOf(scene)), kStageState4);

    tap(kElsewhere);
    EXPECT_EQ(groupOf(overlayOf(scene)), kStageState32);
    tap(kElsewhere);

    EXPECT_FALSE(manager().IsTutorial());
    EXPECT_EQ(overlaysOn(scene), 0);
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_TRUE(manager().IsTutorialFinish(4, kStageKind));
    EXPECT_TRUE(manager().IsTutorialFinish(32, kStageKind));
    // With the overlay gone the same tap reaches the button, so the touch switches really work
    // again.
    tap(kOnGate);
    EXPECT_EQ(scene->presses, 1);
}

TEST_F(TutorialOverlayTest, FileOrderNotTheIndexValueDecidesWhichGroupComesFirst) {
    TutorialScene* scene = runScene(3);
    manager().StartTutorial(0);
    EXPECT_EQ(groupOf(overlayOf(scene)), kReadyIndex3);
    tap(kElsewhere);
    EXPECT_EQ(groupOf(overlayOf(scene)), kReadyIndex2);
}

TEST_F(TutorialOverlayTest, LeavingTheSceneWhileAGroupShowsFreesTheNextScene) {
    runScene(kStageKind);
    // Starts at the gate, the group that refuses touches, so a leftover gate would block the next
    // scene.
    manager().SetClearData("11");
    manager().StartTutorial(0);
    ASSERT_TRUE(manager().IsTutorial());

    TutorialScene* next = TutorialScene::make(kStageKind);
    // The new scene must not start a tutorial by itself, or IsTutorial below would not tell
    // whether the old one ended.
    next->m_nPendingTutorialMask = -1;
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(next);
    director().replaceScene(holder);
    frames(1);

    EXPECT_FALSE(manager().IsTutorial());
    EXPECT_TRUE(manager().IsTouchPoint(kElsewhere));
    tap(kOnGate);
    EXPECT_EQ(next->presses, 1);
    // The passive gate group was cleared when it showed; tutorials start again on the new scene.
    next->m_nPendingTutorialMask = 0;
    frames(2); // the new scene's first update comes on its second frame
    EXPECT_TRUE(manager().IsTutorial());
    EXPECT_EQ(groupOf(overlayOf(next)), kStageGauge);
}

TEST_F(TutorialOverlayTest, ASceneKeptAliveAfterItIsReplacedNoLongerHoldsTheTutorial) {
    TutorialScene* old = runScene(kStageKind);
    // The extra reference stops the old layer's destructor from running, so the tutorial has to
    // end when the scene leaves the director, not when it is destroyed.
    eng::RefPtr<TutorialScene> keptAlive(old); // as a pending request keeps its target
    manager().SetClearData("11");
    manager().StartTutorial(0);
    ASSERT_TRUE(manager().IsTutorial());

    TutorialScene* next = TutorialScene::make(kStageKind);
    next->m_nPendingTutorialMask = -1;
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(next);
    director().replaceScene(holder);
    frames(1);

    EXPECT_FALSE(manager().IsTutorial());
    tap(kOnGate);
    EXPECT_EQ(next->presses, 1);
}

TEST_F(TutorialOverlayTest, TheTeardownOfAnotherSceneLeavesTheTutorialAlone) {
    TutorialScene* scene = runScene(kStageKind);
    manager().StartTutorial(0);
    TutorialScene* other = TutorialScene::make(kStageKind);
    // Neither a layer that isn't the base scene nor null may end the tutorial; only the teardown
    // of the scene that holds it does.
    manager().OnSceneTeardown(other);
    manager().OnSceneTeardown(nullptr);
    EXPECT_TRUE(manager().IsTutorial());
    manager().OnSceneTeardown(scene);
    EXPECT_FALSE(manager().IsTutorial());
}

TEST_F(TutorialOverlayTest, NamesLeavingThePictureFolderOrMissingSheetsGiveNoNodeAndTheRestStillShows) {
    struct Case {
        const char* name;
        bool shown;
    };
    // The fourth name enters hands, returns to the picture folder with the first "..", and leaves
    // it with the second. The last name shows that a subfolder alone is accepted.
    for (const Case& c :
         {Case{"../secret.png", false}, Case{"/etc/secret.png", false}, Case{"\\secret.png", false},
          Case{"hands/../../secret.png", false}, Case{"hands/tutorial_hand_02.png", true}}) {
        SCOPED_TRACE(c.name);
        GGGameData::sharedGameData()->m_mapStringData[kUnsafeText].String = c.name;
        // Every round starts with all steps uncleared and an empty log, so no earlier case can
        // affect its result.
        manager().SetClearData(std::string(kFixtureSteps, '0').c_str());
        eng::Log::clear();
        TutorialScene* scene = runScene(5);
        manager().StartTutorial(0);
        ASSERT_NE(overlayOf(scene), nullptr);
        // The animation step has no sheet and so never adds an id; the label is there in both
        // outcomes.
        const Ids expected = c.shown ? Ids{kResultUnsafePicture, kResultLabel} : Ids{kResultLabel};
        EXPECT_EQ(overlayStepIds(overlayOf(scene)), expected);
        EXPECT_EQ(eng::Log::contains("refused"), !c.shown);
        EXPECT_TRUE(eng::Log::contains("no frames of \"tutorial_finger\""));
    }
}

TEST_F(TutorialOverlayTest, APopupTutorialShowsOverTheBaseSceneAndKeepsItsMenusOffWhenDone) {
    TutorialScene* scene = runScene(6);
    manager().StartPopupTutorial(17, 0);
    // A repeated start must not stack a second overlay on the first.
    manager().StartPopupTutorial(17, 0);
    ASSERT_EQ(overlaysOn(scene), 1);
    eng::Node* overlay = overlayOf(scene);
    EXPECT_EQ(groupOf(overlay), kPopupPicture);
    const eng::Node* backdrop = overlay->getChildren().front()->getChildren().front();
    // This backdrop is a picture enlarged ten times and centred on the 960 x 640 screen, not a
    // colour layer.
    EXPECT_EQ(backdrop->getScale(), 10);
    EXPECT_EQ(backdrop->getPosition(), eng::Vec2(480, 320));

    tap(kElsewhere);
    EXPECT_FALSE(manager().IsTutorial());
    EXPECT_TRUE(manager().IsTutorialFinish(0, 17));
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    // The popup's only step is already cleared, yet another start still switches the scene's menu
    // off.
    manager().StartPopupTutorial(17, 0);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
}

TEST_F(TutorialOverlayTest, EndingInTheLobbySendsTheFlagsToTheCloudSave) {
    runScene(1, 0, kSceneLayerPub);
    ASSERT_TRUE(manager().IsTutorial());
    tap(kElsewhere);
    EXPECT_FALSE(manager().IsTutorial());
    const auto saves = java->callsOf("com/Platform/PlatformManager", "Save");
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_EQ(saves[0].args.size(), 1u);
    // The lobby step is the last of the fourteen, so the text sent is thirteen zeros and a one.
    EXPECT_EQ(saves[0].args[0].text(), std::string(kFixtureSteps - 1, '0') + "1");
}

TEST_F(TutorialOverlayTest, NothingShowsWithoutABaseSceneOrForMaskMinusOne) {
    // A scene of kind 0 does not become the base scene, so neither start has anywhere to put an
    // overlay.
    TutorialScene* title = runScene(0);
    manager().StartTutorial(0);
    manager().StartPopupTutorial(17, 0);
    EXPECT_FALSE(manager().IsTutorial());
    EXPECT_EQ(manager().GetBaseScene(), nullptr);
    EXPECT_EQ(overlaysOn(title), 0);

    TutorialScene* stage = runScene(kStageKind);
    manager().StartTutorial(-1);
    manager().StartPopupTutorial(17, -1);
    EXPECT_FALSE(manager().IsTutorial());
    // The base scene is set this time, so it is the mask of -1 alone that keeps the tutorial from
    // starting.
    EXPECT_EQ(manager().GetBaseScene(), stage);
}

} // namespace
