/*
 * Opens the level info popup through menuLevelCallback on running scenes and follows it until it
 * closes. What matters is the hand-over of touch: the opener's main menu is disabled while the
 * profile is open and comes back once the scene's popup count has returned to zero. The
 * parametrised test goes through the scenes that can open the profile, and the others cover the
 * opening animation, refused closings, a second popup and openers of a kind the popup does not
 * know. Run supplies the scene and OpenedOn finds the popup among its children.
 */
#include "GameServer.h"
#include "ProfileTest.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "input/MenuItemSprite.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"

namespace {

using LevelInfoPopupOpenCloseTest = ProfileTest;

// The profile's close button: the menu item on the frame's own menu.
eng::MenuItem* CloseButtonOf(const LevelInfoPopup* popup) {
    // Takes the first menu item of the first menu that has one, looking only at direct children of
    // the frame.
    for (eng::Node* child : popup->GetFrame()->getChildren()) {
        if (auto* menu = dynamic_cast<GGMenu*>(child)) {
            for (eng::Node* item : menu->getChildren()) {
                if (auto* button = dynamic_cast<eng::MenuItem*>(item)) {
                    return button;
                }
            }
        }
    }
    return nullptr;
}

// One opener: the name becomes the test's suffix, and the kind is what both the scene and the
// popup must report.
struct OpenerCase {
    const char* name;
    // A pointer to the factory rather than a scene, because the cases are registered before the
    // engine is set up; the scene is made inside the test body.
    eng::Scene* (*make)();
    int kind;
};

class ProfileOpenerTest : public ProfileTest, public ::testing::WithParamInterface<OpenerCase> {
protected:
    // The result scene sends the battle's result on entry: a local server holds its answer, so neither a
    // reply nor a refused transfer lands in the frames run here.
    void SetUp() override {
        ProfileTest::SetUp();
        // A fatal failure in SetUp skips the test body, so no scene is run without its server.
        ASSERT_TRUE(server.start());
        server.holdAnswers("result_play.do");
        // Set after ProfileTest::SetUp, which initialises the communicator.
        GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
    }

    void TearDown() override {
        // The director is reset in here, so the scenes are dropped while the server is still
        // running.
        ProfileTest::TearDown();
        server.stop();
    }

    testing_support::GameServer server;
};

TEST_P(ProfileOpenerTest, TakesTheOpenersOwnTouchAndGivesItBackOnClose) {
    // The extreme select asks for the ranking on entry unless it keeps a fresh one; with no server here, the
    // failure's message would open over the profile in whichever frame the refused transfer happens to end.
    GGGameData* data = GGGameData::sharedGameData();
    // One entry together with a timer restarted now counts as a fresh ranking, so no request is
    // made.
    data->m_vecRankingInfo.assign(1, RankingInfo());
    data->m_RankingRefetch.Restart(GGCommonUtil::getCurrentTime());
    BaseScene* scene = Run(GetParam().make());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->SceneKind, GetParam().kind);
    // Called directly in place of a tap on the badge. The popup is on the scene when the call
    // returns, so no frame has to be run before looking for it.
    scene->menuLevelCallback(nullptr);
    LevelInfoPopup* popup = OpenedOn(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParentScene(), scene);
    EXPECT_EQ(popup->GetParentKind(), GetParam().kind);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 1);

    eng::MenuItem* close = CloseButtonOf(popup);
    ASSERT_NE(close, nullptr);
    // Closing takes the popup off the scene, which may drop its last reference; this one keeps it
    // alive for the reads below.
    eng::RefPtr<LevelInfoPopup> keep(popup);
    close->activate();
    EXPECT_EQ(popup->getParent(), nullptr);
    // Closing also forgets the opener: the scene pointer goes back to null and the kind to -1.
    EXPECT_EQ(popup->GetParentScene(), nullptr);
    EXPECT_EQ(popup->GetParentKind(), -1);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
}

// Kinds 1, 2, 3, 5 and 6 are the ones the popup acts on; 0 and 4 are tried as unknown kinds in the
// last test. The names must be unique and without spaces, since they become part of the test
// names.
INSTANTIATE_TEST_SUITE_P(TopBarScenes, ProfileOpenerTest,
                         ::testing::Values(OpenerCase{"Lobby", &PubScene::scene, 1},
                                           OpenerCase{"StageMap", &NewStageSelectScene::scene, 2},
                                           OpenerCase{"Ready", &ReadyScene::scene, 3},
                                           OpenerCase{"Result", &ResultScene::scene, 5},
                                           OpenerCase{"ExtremeSelect", &ExtremeSelectScene::scene, 6}),
                         [](const ::testing::TestParamInfo<OpenerCase>& info) { return info.param.name; });

TEST_F(LevelInfoPopupOpenCloseTest, GrowsOutOfTheLevelBadge) {
    BaseScene* scene = Run(ResultScene::scene());
    ASSERT_NE(scene, nullptr);
    scene->menuLevelCallback(nullptr);
    LevelInfoPopup* popup = OpenedOn(scene);
    ASSERT_NE(popup, nullptr);
    eng::Node* frame = popup->GetFrame();
    // Read before a further frame has run, so this is the animation's start: the frame sits at the
    // badge at a twentieth of its size. A quarter of a second later it has reached the centre at
    // full size.
    EXPECT_EQ(frame->getPosition(), eng::Vec2(44, 596));
    EXPECT_FLOAT_EQ(frame->getScale(), 0.05f);
    EXPECT_EQ(popup->getPosition(), eng::Vec2(0, 0)) << "the layer stays at the origin";
    seconds(0.25);
    EXPECT_EQ(frame->getPosition(), eng::Vec2(480, 320));
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_EQ(popup->GetPopupPosition(), eng::Vec2(480, 320));
}

TEST_F(LevelInfoPopupOpenCloseTest, AClosingTheBaseRefusesKeepsTheOpenerWithoutTouch) {
    BaseScene* scene = Run(ResultScene::scene());
    ASSERT_NE(scene, nullptr);
    scene->menuLevelCallback(nullptr);
    LevelInfoPopup* popup = OpenedOn(scene);
    ASSERT_NE(popup, nullptr);

    // Two refusals in a row: a call without a sender, then one while the popup is busy. If either
    // had closed it, the popup would no longer be on the scene below.
    popup->ClosePopup(nullptr);
    popup->SetBusy(true);
    popup->ClosePopup(popup);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->GetParentScene(), scene);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());

    popup->SetBusy(false);
    // The same call that was refused a moment ago succeeds once busy is cleared.
    popup->ClosePopup(popup);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
}

TEST_F(LevelInfoPopupOpenCloseTest, AnotherPopupStillOpenKeepsTheOpenerWithoutTouchUntilItCloses) {
    BaseScene* scene = Run(PubScene::scene());
    ASSERT_NE(scene, nullptr);
    scene->menuLevelCallback(nullptr);
    LevelInfoPopup* popup = OpenedOn(scene);
    ASSERT_NE(popup, nullptr);
    // A message of the scene's own (a failed refresh, say) opens over the profile.
    MessagePopup* message = BaseScene::ShowMessagePopup(40010001);
    ASSERT_NE(message, nullptr);
    message->setPosition(480, 320);
    // The parent is set before the message is added, as in the popup tests' own Open helper. From
    // here the scene has two popups open.
    message->SetParentType(scene, POPUP_PARENT_SCENE);
    scene->addChild(message, kPopupZOrder);

    eng::MenuItem* close = CloseButtonOf(popup);
    ASSERT_NE(close, nullptr);
    close->activate();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled()) << "the message is still open";

    // The count goes from one to zero here, so it is the message's closing, not the profile's,
    // that gives the touch back.
    message->ClosePopupWithYES(message);
    EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
}

TEST_F(LevelInfoPopupOpenCloseTest, AnOpenerOfAnotherKindIsLeftAlone) {
    BaseScene* scene = Run(ResultScene::scene());
    ASSERT_NE(scene, nullptr);
    LevelInfoPopup* popup = Build();
    ASSERT_NE(popup, nullptr);
    // None of these is an opener's kind, so the request to disable touch must leave the menu as it
    // was, even though the scene pointer is valid.
    for (int kind : {0, 4, -1, 7}) {
        popup->SetParentScene(scene, kind);
        popup->SetParentSceneTouchEnable(false);
        EXPECT_TRUE(scene->m_pMainMenu->isTouchEnabled()) << kind;
    }
    // The reverse case: a known kind without a scene. There is nothing to compare; the call just
    // has to return without using the null pointer.
    popup->SetParentScene(nullptr, 5);
    popup->SetParentSceneTouchEnable(false);
}

} // namespace
