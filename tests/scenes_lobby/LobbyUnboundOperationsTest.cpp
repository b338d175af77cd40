// What the lobby's operations that no control is bound to and no road calls do when they are called.
#include "LobbyTest.h"

#include "app/EmptyScene.h"
#include "base/RefPtr.h"
#include "data/TutorialManager.h"
#include "platform/FileUtils.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "scenes/TitleScene.h"

#include <ostream>

namespace {

using lobby_test::LobbyTest;

// One row per lobby handler, called through a member pointer with a null sender. The rows carry
// what differs between handlers, so the test body has no branch on a handler's name.
struct UnboundCase {
    const char* name;
    void (PubScene::*handler)(eng::Ref*);
    // The platform method it calls; null for none.
    const char* platformMethod;
    // When true, a call made during the tutorial must be swallowed whole, with neither the click
    // sound nor the platform call. When false, the handler clicks even then.
    bool tutorialGated;
};

// googletest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of dumping the struct's bytes.
void PrintTo(const UnboundCase& row, std::ostream* out) {
    *out << row.name;
}

class LobbyUnboundHandlerTest : public LobbyTest, public ::testing::WithParamInterface<UnboundCase> {};

// Each handler is called twice, first under a running tutorial and then after it has ended. The
// tutorial manager has to be initialised before enterLobby, because the lobby's first update is
// what starts a pending tutorial.
TEST_P(LobbyUnboundHandlerTest, ClicksAndCallsThePlatformOnlyOutsideATutorialWhereItIsGated) {
    const UnboundCase& row = GetParam();
    TutorialManager::GlobalInit();
    TutorialManager::GetInstance()->Initialize();
    PubScene* pub = enterLobby();
    ASSERT_TRUE(TutorialManager::GetInstance()->IsTutorial());
    (pub->*row.handler)(nullptr);
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), row.tutorialGated ? 0 : 1) << "during the tutorial";
    if (row.platformMethod) {
        EXPECT_EQ(javaCallsOf(row.platformMethod), 0);
    }

    // This tap ends the tutorial, which the next line confirms before the second call is judged.
    tapAt({480, 320});
    ASSERT_FALSE(TutorialManager::GetInstance()->IsTutorial());
    // An ungated handler has already clicked once, so without the reset the next count would be 2.
    // The Java calls need no reset: they were just shown to be 0 for the rows that name a method.
    eng::AudioEngine::getInstance().clearCalls();
    (pub->*row.handler)(nullptr);
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 1);
    if (row.platformMethod) {
        const auto calls = java->callsOf(lobby_test::kPlatformClass, row.platformMethod);
        ASSERT_EQ(calls.size(), 1u);
        // Not every row's method takes an argument. Where there is one, the first must be a null
        // text rather than the id of a single board.
        if (!calls[0].args.empty()) {
            EXPECT_TRUE(calls[0].args.at(0).isNullText()) << "every leaderboard";
        }
    }
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(lobby(), pub);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, LobbyUnboundHandlerTest,
    ::testing::Values(
        UnboundCase{"GoogleAchievements", &PubScene::menuGoogleAchievementCallback, "ShowAchievement", true},
        UnboundCase{"GoogleLeaderboard", &PubScene::menuGoogleLeaderboardCallback, "ShowLeaderboard", true},
        UnboundCase{"Charge", &PubScene::menuChargeButtonCallback, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The one-day flag makes a start-up notice wait, so the lobby opens with its menu off, and a close
// reported at that point must leave it off.
TEST_F(LobbyTest, OnClosePopupGivesTheMenuBackOnceNoStartUpPopupWaits) {
    account().bShowOneDay = 1;
    PubScene* pub = enterLobby();
    ASSERT_FALSE(menuOn());
    pub->onClosePopup(nullptr);
    EXPECT_FALSE(menuOn()) << "a notice still waits";

    seconds(1.0);
    ASSERT_EQ(popups().size(), 1u);
    tapClose(popups()[0]);
    // Closing the notice may already have turned the menu on. It is switched off again so that the
    // final check can be met by onClosePopup alone.
    pub->SetMenuActive(false);
    pub->onClosePopup(nullptr);
    EXPECT_TRUE(menuOn());
}

// Sign-in and sign-out results, delivered through the platform bridge as if a road had registered the
// lobby for them.
class LobbySignInTest : public LobbyTest {
protected:
    // The game restarted at the title (on its way there, or there).
    bool atTitle() const {
        return runningLayer<EmptyScene<TitleScene>>() != nullptr || runningLayer<TitleScene>() != nullptr;
    }

    // Registers the lobby for the event first, since the raised result goes to whoever is
    // registered. The code passed to raise combines event and result, and the two frames let the
    // bridge hand it over and the lobby act on it.
    void deliver(PubScene* pub, ePLAT_EVENT event, int result) {
        PlatformManager::sharedPlatformManager()->AddDelegateEnvent(event, pub);
        java->raise(PlatformCode::Make(event, result), "");
        frames(2);
    }

    std::string savedConfig() const {
        std::string text;
        eng::FileUtils::getInstance().getFileData(writable.file("ClientConfig.txt"), text);
        return text;
    }
};

// The account starts as a guest with Google chosen next, so both the live account and the saved
// file must change. The file holds the type as a number, here 2.
TEST_F(LobbySignInTest, ASignInThatWentThroughTakesTheChosenPlatformAndRestartsAtTheTitle) {
    account().LoginType = ePLAT_LOGIN_GUEST;
    account().NextLoginType = ePLAT_LOGIN_GOOGLE;
    deliver(enterLobby(), ePLAT_EVENT_LOGIN, PlatformCode::kResultSuccess);
    frames(2);
    EXPECT_TRUE(atTitle());
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GOOGLE);
    EXPECT_NE(savedConfig().find("\"LoginType\":2"), std::string::npos);
}

// Starting from Facebook makes the fall back to guest visible; an account that was a guest already
// would pass without any change.
TEST_F(LobbySignInTest, AFailedSignInLeavesAGuestInTheLobbyWithNothingSaved) {
    account().LoginType = ePLAT_LOGIN_FACEBOOK;
    account().NextLoginType = ePLAT_LOGIN_GOOGLE;
    PubScene* pub = enterLobby();
    // Read after the lobby is built, so that anything written while entering it is not mistaken
    // for a save by the failed sign-in.
    const std::string before = savedConfig();
    deliver(pub, ePLAT_EVENT_LOGIN, PlatformCode::kResultFailure);
    frames(2);
    EXPECT_EQ(lobby(), pub);
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GUEST);
    EXPECT_EQ(savedConfig(), before);
}

class LobbySignOutTest : public LobbySignInTest, public ::testing::WithParamInterface<int> {};

TEST_P(LobbySignOutTest, TheChosenPlatformSignsInAgainWhateverTheSignOutSaidAndItsSuccessRestartsAtTheTitle) {
    account().NextLoginType = ePLAT_LOGIN_GAMECENTER;
    // The reply is armed before the sign-out is delivered, because the lobby asks for the new
    // login while handling that result. Both parameter values, success and failure, must lead to
    // exactly one Login call carrying the chosen platform.
    java->raiseOnCall(lobby_test::kPlatformClass, "Login",
                      PlatformCode::Make(ePLAT_EVENT_LOGIN, PlatformCode::kResultSuccess), "", 1);
    deliver(enterLobby(), ePLAT_EVENT_LOGOUT, GetParam());
    const auto logins = java->callsOf(lobby_test::kPlatformClass, "Login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args.at(0).intValue(), ePLAT_LOGIN_GAMECENTER);
    frames(3);
    EXPECT_TRUE(atTitle());
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GAMECENTER);
}

INSTANTIATE_TEST_SUITE_P(SignOutResults, LobbySignOutTest,
                         ::testing::Values(PlatformCode::kResultSuccess, PlatformCode::kResultFailure));

TEST_F(LobbySignInTest, ASignOutWithNoPlatformChosenSignsNothingIn) {
    account().NextLoginType = ePLAT_LOGIN_NONE;
    PubScene* pub = enterLobby();
    deliver(pub, ePLAT_EVENT_LOGOUT, PlatformCode::kResultSuccess);
    EXPECT_EQ(javaCallsOf("Login"), 0);
    EXPECT_EQ(lobby(), pub);
}

TEST_F(LobbySignInTest, AResultPendingWhenTheLobbyLeavesNeverReachesIt) {
    // The chosen platform differs from the account's current one, so a result that did reach the
    // lobby would show in LoginType at the end.
    account().NextLoginType = ePLAT_LOGIN_GOOGLE;
    // Held as a late reply of the lobby's would hold it.
    eng::RefPtr<PubScene> pub(enterLobby());
    // Registered by hand instead of through deliver, which would raise the result at once; here
    // the scene has to change between the two steps.
    PlatformManager::sharedPlatformManager()->AddDelegateEnvent(ePLAT_EVENT_LOGIN, pub.get());
    tap(item(11));
    frames(3);
    ASSERT_NE(lobby(), pub.get()) << "the stage map took over";
    java->raise(PlatformCode::Make(ePLAT_EVENT_LOGIN, PlatformCode::kResultSuccess), "");
    frames(2);
    EXPECT_FALSE(atTitle());
    EXPECT_NE(account().LoginType, ePLAT_LOGIN_GOOGLE);
}

} // namespace
