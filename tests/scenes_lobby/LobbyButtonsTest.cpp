/*
 * Checks what each lobby button, the farmer and the back key open, and that the lobby becomes
 * usable again afterwards. Opening a popup switches the lobby's menu off and raises
 * m_nChildPopupCount; closing it must undo both, or the player faces dead buttons. The popup
 * buttons share one parameterized test, while those that change the scene, need a level or act
 * differently during a tutorial have their own. Buttons are found by their frame name or item
 * number, and the figures by screen position.
 */
#include "LobbyTest.h"

#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "data/TutorialManager.h"
#include "popups/social/AchievePopup.h"
#include "popups/social/BuddyPopup.h"
#include "popups/social/EventListPopup.h"
#include "popups/social/GooglePlayPopup.h"
#include "popups/social/MailPopup.h"
#include "popups/social/RankingNationPopup.h"
#include "popups/social/RankingPopup.h"
#include "popups/social/SettingPopup.h"
#include "scenes/ComboStagePopup.h"
#include "scenes/EventStagePopup.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/IntroScene.h"
#include "scenes/NewStageSelectScene.h"

#include <functional>

namespace {

using lobby_test::LobbyTest;

// One button and the popup it must open.
struct PopupButtonCase {
    const char* name;
    // The button's normal frame.
    const char* frame;
    // Tells whether the opened popup is of the expected class; the cases fill it with Is<P>.
    std::function<bool(BasePopup*)> isIt;
    // Whether the popup reports back to the lobby as its delegate.
    bool delegate;
};

class LobbyPopupButtonTest : public LobbyTest, public ::testing::WithParamInterface<PopupButtonCase> {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the account is changed on top of it.
        LobbyTest::SetUp();
        // The event-stage button is on while an event stage runs (from the lobby's first tick).
        account().EventStageEndCountdown = 600;
    }
};

TEST_P(LobbyPopupButtonTest, OpensItsPopupOnceAndGetsTheMenuBackWhenItCloses) {
    PubScene* pub = enterLobby();
    // Lets the lobby tick, without which the event-stage button would not be on yet.
    seconds(1.0);
    tap(button(GetParam().frame));
    ASSERT_EQ(popups().size(), 1u);
    BasePopup* popup = popups()[0];
    EXPECT_TRUE(GetParam().isIt(popup));
    EXPECT_EQ(popup->getZOrder(), kPopupZOrder);
    EXPECT_EQ(popup->GetPopupPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(popup->GetParentType(), POPUP_PARENT_SCENE);
    // Where the flag is false, this only demands that the delegate is not the lobby; it may be
    // null or something else.
    EXPECT_EQ(popup->GetDelegate() == pub, GetParam().delegate);
    // Has to return to 0 on closing, which the end of this test checks.
    EXPECT_EQ(pub->m_nChildPopupCount, 1);
    EXPECT_FALSE(menuOn());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 1);

    // The button itself is out of reach now; even pressed again it opens no second copy.
    tap(button(GetParam().frame));
    // Still one, although the button was pressed while its popup was open: a second copy would
    // need closing too and upset the count.
    EXPECT_EQ(popups().size(), 1u);

    // A popup that asks the server for its contents offers its close once they are in.
    settle();
    tapClose(popup);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
}

// The cast yields null for another class, so a button that opens the wrong popup fails its case.
// As a template it gives the table one plain function per class.
template <class P> bool Is(BasePopup* popup) {
    return dynamic_cast<P*>(popup) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LobbyPopupButtonTest,
    ::testing::Values(PopupButtonCase{"Achievements", "pub_button_trophy_n.png", Is<AchievePopup>, true},
                      PopupButtonCase{"Friends", "pub_button_friend_n.png", Is<BuddyPopup>, true},
                      PopupButtonCase{"Mail", "pub_button_mail_n.png", Is<MailPopup>, true},
                      PopupButtonCase{"Settings", "pub_button_setup_n.png", Is<SettingPopup>, true},
                      PopupButtonCase{"Ranking", "pub_button_rank_n.png", Is<RankingPopup>, true},
                      PopupButtonCase{"CountryRanking", "pub_button_countryrank_n.png",
                                      Is<RankingNationPopup>, true},
                      PopupButtonCase{"EventList", "pub_button_event_n.png", Is<EventListPopup>, false},
                      // The mode entries keep the lobby's touch off while they are open.
                      PopupButtonCase{"Combo", "pup_button_combo_n.png", Is<ComboStagePopup>, false},
                      PopupButtonCase{"EventStage", "pub_button_dungeon_n.png", Is<EventStagePopup>, false}),
    [](const ::testing::TestParamInfo<PopupButtonCase>& info) { return info.param.name; });

TEST_F(LobbyTest, TheModeEntriesAndTheShowcaseOpenNothingWhileATutorialRuns) {
    // The tutorial has to be running before the lobby is entered; the assertion on IsTutorial()
    // guards against passing for the wrong reason.
    TutorialManager::GlobalInit();
    TutorialManager::GetInstance()->Initialize();
    PubScene* pub = enterLobby();
    ASSERT_TRUE(TutorialManager::GetInstance()->IsTutorial());
    // The callbacks are called directly, so the test does not depend on whether the buttons can be
    // reached during a tutorial. They must cope with a null sender.
    pub->menuComoboModeCallback(nullptr);
    pub->menuEventStageCallback(nullptr);
    pub->menuXManFigureCallback(nullptr);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 0);
}

TEST_F(LobbyTest, TheBellDoesNothingAndLeavesTheLobbyUsable) {
    enterLobby();
    tapAt({443, 385}); // the bell, which does nothing at all
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 0);
    EXPECT_NE(lobby(), nullptr);
}

TEST_F(LobbyTest, TheGooglePlayButtonSlidesItsShortcutInAndGetsTheMenuBackWhenItCloses) {
    PubScene* pub = enterLobby();
    tap(button("pub_button_googleplay_n.png"));
    ASSERT_EQ(popups().size(), 1u);
    auto* shortcut = dynamic_cast<GooglePlayPopup*>(popups()[0]);
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->getZOrder(), kPopupZOrder);
    EXPECT_EQ(shortcut->GetParentType(), POPUP_PARENT_SCENE);
    // Unlike most popups here it has no delegate, yet closing it must still give the menu back.
    EXPECT_EQ(shortcut->GetDelegate(), nullptr);
    EXPECT_EQ(pub->m_nChildPopupCount, 1);
    EXPECT_FALSE(menuOn());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 1);
    EXPECT_LT(shortcut->GetFrame()->getPosition().x, 480) << "it slides in from the left";
    // The slide is over by 0.6 s; only then is the frame in the middle and its close button in
    // place.
    seconds(0.6);
    EXPECT_EQ(shortcut->GetFrame()->getPosition(), eng::Vec2(480, 320));

    tapClose(shortcut);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
}

TEST_F(LobbyTest, TheStageButtonLeadsToTheStageMap) {
    enterLobby();
    tap(item(11));
    // The scene changes over the next frames, not within the tap.
    frames(3);
    EXPECT_NE(runningLayer<NewStageSelectScene>(), nullptr);
}

TEST_F(LobbyTest, TheFarmerReplaysTheIntro) {
    enterLobby();
    // The farmer is a figure in the lobby, not a menu button, so he is tapped by position.
    tapAt({572, 288});
    frames(3);
    EXPECT_NE(runningLayer<IntroScene>(), nullptr);
}

TEST_F(LobbyTest, TheExtremeButtonLeadsToTheExtremeMode) {
    enterLobby();
    tap(item(12));
    frames(3);
    EXPECT_NE(runningLayer<ExtremeSelectScene>(), nullptr);
}

TEST_F(LobbyTest, TheExtremeButtonAtLevelZeroExplainsAndTheLobbyComesBackOnItsAnswer) {
    // Level 0 is too low for the extreme mode; set before entering, like the other account values.
    account().Level = 0;
    PubScene* pub = enterLobby();
    tap(item(12));
    frames(3);
    // The same lobby object must still be running, not a new one entered after a failed change.
    ASSERT_EQ(lobby(), pub);
    ASSERT_EQ(popups().size(), 1u);
    auto* message = dynamic_cast<MessagePopup*>(popups()[0]);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetStringId(), 40010027);
    EXPECT_EQ(message->GetDelegate(), pub);
    EXPECT_FALSE(menuOn());

    // The message opens with a movement, so its button is tapped only once it has come to rest.
    ASSERT_TRUE(untilAtRest(message));
    tap(message->GetButtonMenu()->getChildren().front());
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyTest, TheBackKeyAsksToLeaveWithoutAPopupAndClosesTheTopPopupWithOne) {
    PubScene* pub = enterLobby();
    // With no popup open the key brings up the exit question, which pauses the director. A second
    // press answers no: the question goes, the game runs on and does not end.
    backKey();
    auto* confirm = dynamic_cast<MessagePopup*>(pub->getChildByTag(kTagExitConfirm));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetStringId(), 34010118);
    EXPECT_TRUE(director().isPaused());
    backKey();
    EXPECT_EQ(pub->getChildByTag(kTagExitConfirm), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(director().hasEnded());
    EXPECT_TRUE(menuOn());

    // Item 10 opens the settings, which gives the key a popup to close.
    tap(item(10));
    ASSERT_EQ(popups().size(), 1u);
    // One press does one thing: it closes the popup and must not also raise the exit question.
    backKey();
    EXPECT_TRUE(popups().empty()) << "the settings popup closed";
    EXPECT_EQ(pub->getChildByTag(kTagExitConfirm), nullptr) << "and the key did nothing more";
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
}

TEST_F(LobbyTest, ThePopupsOwnStandardButtonGivesTheMenuBackUnlessAPurchaseIsOpen) {
    PubScene* pub = enterLobby();
    // A bare node with the right tag is enough to play the sender, as the lobby tells the closing
    // buttons apart by tag.
    eng::Node* standard = eng::Node::create();
    standard->setTag(kTagPopupStandardButton);
    pub->SetMenuActive(false);
    pub->DelegateClosePopup(standard);
    EXPECT_TRUE(menuOn());

    pub->SetMenuActive(false);
    // Stands for an open purchase question, which the lobby looks for by tag. While it is there,
    // the standard button must leave the menu off.
    pub->addChild(eng::Node::create(), kPopupZOrder, kTagNotEnoughPopup);
    pub->DelegateClosePopup(standard);
    EXPECT_FALSE(menuOn());

    eng::Node* close = eng::Node::create();
    close->setTag(kTagPopupCloseButton);
    // The close button gives the menu back even with the purchase node still there, unlike the
    // standard button.
    pub->DelegateClosePopup(close);
    EXPECT_TRUE(menuOn());
}

} // namespace
