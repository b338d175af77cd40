/*
 * Tests the popup that leads to the platform's achievement and leaderboard screens. The tests open
 * it over the running lobby, drive it by taps, by the back key or by calling its handlers
 * directly, and read the outcome from the recorded platform and audio calls and the child popup
 * counts. Taps go to fixed screen positions, so the slide-in has to finish before them, which is
 * what the 0.6 seconds of frames are for.
 */
#include "SettingsScreenTest.h"

#include "audio/AudioEngine.h"
#include "base/RefPtr.h"
#include "data/TutorialManager.h"
#include "platform/PlatformTypes.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/GooglePlayPopup.h"

namespace settings_test {
namespace {

// Button centres on the screen once the popup stands at (480, 320); the frame is 321 x 186.
const eng::Vec2 kFrameOrigin(480 - 321 / 2.0f, 320 - 186 / 2.0f);
// The frame origin works out to (319.5, 227), which puts this centre at (389.5, 292) and the close
// button at (626.5, 400).
const eng::Vec2 kAchievements(kFrameOrigin.x + 70, kFrameOrigin.y + 65);
const eng::Vec2 kLeaderboards(kFrameOrigin.x + 251, kFrameOrigin.y + 65);
const eng::Vec2 kClose(kFrameOrigin.x + 307, kFrameOrigin.y + 173);

class GooglePlayPopupTest : public SettingsScreenTest {
protected:
    GooglePlayPopup* open() {
        runLobby();
        tap(lobby->googlePlayButton);
        return shown();
    }
    GooglePlayPopup* shown() const { return childOf<GooglePlayPopup>(lobby); }
};

TEST_F(GooglePlayPopupTest, ItSlidesInFromTheLeftAndItsButtonsOpenThePlatformsScreens) {
    GooglePlayPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->GetFrame()->getPosition().x, 480);
    seconds(0.6);
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
    EXPECT_TRUE(showsText(popup, "Choose the material cards."));

    tapAt(kAchievements);
    EXPECT_EQ(platformCalls("ShowAchievement").size(), 1u);
    tapAt(kLeaderboards);
    const auto boards = platformCalls("ShowLeaderboard");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_TRUE(boards[0].args.at(0).isNullText());

    tapAt(kClose);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby->m_pMainMenu->isTouchEnabled());
}

TEST_F(GooglePlayPopupTest, ItEndsCentredWhateverPointTheOpenerGivesAndTheBackKeyClosesIt) {
    // The test holds its own reference, because runLobby() comes between the creation and
    // addChild(), and no parent owns the popup until then.
    eng::RefPtr<GooglePlayPopup> popup(GooglePlayPopup::create());
    ASSERT_NE(popup.get(), nullptr);
    runLobby();
    popup->setPosition(eng::Vec2(100, 100));
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(popup.get(), kPopupZOrder);
    seconds(0.6);
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));

    backKey();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
}

TEST_F(GooglePlayPopupTest, DuringATutorialBothButtonsDoNothingAndStaySilent) {
    GooglePlayPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    TutorialManager::GlobalInit();
    TutorialManager::GetInstance()->Initialize();
    lobby->m_nPendingTutorialMask = 0;
    frames(2);
    ASSERT_TRUE(TutorialManager::GetInstance()->IsTutorial());

    eng::AudioEngine::getInstance().clearCalls();
    // The handlers are called directly, so the silence checked below comes from the handlers and
    // not from a tap that missed its button.
    popup->achievementCallBack(popup);
    popup->leaderboardCallBack(popup);
    EXPECT_TRUE(platformCalls("ShowAchievement").empty());
    EXPECT_TRUE(platformCalls("ShowLeaderboard").empty());
    EXPECT_TRUE(eng::AudioEngine::getInstance().calls().empty());
}

TEST_F(GooglePlayPopupTest, SwitchingItsMenuOffTakesTheButtonsAndTheirTouchAway) {
    GooglePlayPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    seconds(0.6);
    popup->SetMenuActive(false);
    EXPECT_FALSE(popup->GetButtonMenu()->isTouchEnabled());
    tapAt(kAchievements);
    EXPECT_TRUE(platformCalls("ShowAchievement").empty());
    popup->SetMenuActive(true);
    // The same point works once the menu is back on, which shows that the tap above was stopped by
    // the menu and not by a wrong position.
    tapAt(kAchievements);
    EXPECT_EQ(platformCalls("ShowAchievement").size(), 1u);
}

TEST_F(GooglePlayPopupTest, GameCenterIsOfferedOverThePopupToAGuestAndToALinkedAccountNot) {
    GooglePlayPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    seconds(0.6);
    const std::string before = savedConfig();
    popup->GamecenterLogin();
    AccountChangePopup* change = childOf<AccountChangePopup>(popup);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetParentType(), POPUP_PARENT_POPUP);
    EXPECT_EQ(change->getZOrder(), kPopupZOrderOverPopup);
    EXPECT_EQ(change->GetPopupPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GAMECENTER);
    EXPECT_EQ(savedConfig(), before) << "chosen, not saved";
    EXPECT_EQ(popup->GetChildPopupCount(), 1);

    // The key must reach only the topmost popup: the account change goes, the count falls from 1
    // to 0 and the popup below stays.
    backKey();
    EXPECT_EQ(childOf<AccountChangePopup>(popup), nullptr);
    EXPECT_EQ(popup->GetChildPopupCount(), 0);
    EXPECT_EQ(shown(), popup) << "the key closed only the account change";

    account().LoginType = ePLAT_LOGIN_GAMECENTER;
    // The first half left Game Center as the next sign-in. Without this reset the last check could
    // not tell a refused call from one that chose it again.
    account().NextLoginType = ePLAT_LOGIN_GUEST;
    popup->GamecenterLogin();
    EXPECT_EQ(childOf<AccountChangePopup>(popup), nullptr);
    EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GUEST);
}

} // namespace
} // namespace settings_test
