// What the settings popup's operations that no button of the screen is bound to do when they are called,
// and how it and the Google Play popup answer sign-in and sign-out results.
#include "SettingsScreenTest.h"

#include "app/MessagePopup.h"
#include "audio/AudioEngine.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformTypes.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/GooglePlayPopup.h"
#include "popups/social/SettingPopup.h"

#include <cstdint>
#include <ostream>

namespace settings_test {
namespace {

constexpr int kLanguageButton = 6;
constexpr int kNationButton = 7;

// Packs an event and its result into the single code that raise() and raiseOnCall() take, so a
// test names both parts instead of writing a number.
int Code(ePLAT_EVENT event, int result) {
    return PlatformCode::Make(event, result);
}

GGGameData& data() {
    return *GGGameData::sharedGameData();
}

struct MarketingRow {
    const char* name;
    // The operation is held as a pointer to member and called on the popup directly, because no
    // button leads to it.
    void (SettingPopup::*handler)(eng::Ref*);
    std::uint8_t AccountInfo::*flag;
};

void PrintTo(const MarketingRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingMarketingTest : public SettingsScreenTest, public ::testing::WithParamInterface<MarketingRow> {};

TEST_P(SettingMarketingTest, EachCallTurnsTheFlagOverAndSavesTheWholeConfiguration) {
    const MarketingRow& row = GetParam();
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    // The two calls below are expected to go from 0 to 1 and back to 0, so the test stops here if
    // the flag does not start at 0.
    ASSERT_EQ(account().*row.flag, 0);
    eng::AudioEngine::getInstance().clearCalls();

    (popup->*row.handler)(nullptr);
    EXPECT_EQ(account().*row.flag, 1);
    // The opening quote belongs to the search: without it, MarketingPush":1 would also match
    // inside the NightMarketingPush entry and the first row could pass on the wrong flag.
    EXPECT_NE(savedConfig().find(std::string("\"") + row.name + "\":1"), std::string::npos);
    EXPECT_FALSE(eng::AudioEngine::getInstance().calls().empty()) << "the click";

    (popup->*row.handler)(nullptr);
    // The second call is checked in restartData() rather than in the account, so turning the flag
    // off has to be saved as well.
    EXPECT_EQ(restartData().*row.flag, 0);
    EXPECT_STREQ(account().Nation, "KOR") << "the rest is written as it stands";
}

INSTANTIATE_TEST_SUITE_P(Flags, SettingMarketingTest,
                         ::testing::Values(MarketingRow{"MarketingPush", &SettingPopup::MarketingPushCallback,
                                                        &AccountInfo::MarketingPush},
                                           MarketingRow{"NightMarketingPush",
                                                        &SettingPopup::NightMarketingPushCallback,
                                                        &AccountInfo::NightMarketingPush}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SignInRow {
    const char* name;
    int result;
    // Before and after differ in both rows. A refused sign-in starting from Facebook must end as
    // guest in memory, while the saved configuration keeps what it had.
    int loginTypeBefore;
    bool restarts;
    int loginTypeAfter;
};

void PrintTo(const SignInRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingFacebookTest : public SettingsScreenTest, public ::testing::WithParamInterface<SignInRow> {};

TEST_P(SettingFacebookTest, TheFacebookSignInIsAnsweredAsEveryScreenOfTheLobbyAnswersIt) {
    const SignInRow& row = GetParam();
    account().LoginType = row.loginTypeBefore;
    account().NextLoginType = ePLAT_LOGIN_FACEBOOK;
    // Writes the starting login type out before the popup opens, so the saved text compared after
    // a refusal already holds it.
    data().SaveClientConfigFile();
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    // The answer is set up before the handler runs, because it is triggered by the Login call that
    // the handler makes.
    java->raiseOnCall("com/Platform/PlatformManager", "Login", Code(ePLAT_EVENT_LOGIN, row.result), "", 1);
    const std::string before = savedConfig();

    popup->FacebookLoginCallback(nullptr);
    const auto logins = platformCalls("Login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args.at(0).intValue(), ePLAT_LOGIN_FACEBOOK);
    // The call itself is recorded at once, but its answer is only handled while frames run, so
    // restarts and login type are checked after them.
    frames(4);
    EXPECT_EQ(titleRestarts(), row.restarts ? 1 : 0);
    EXPECT_EQ(account().LoginType, row.loginTypeAfter);
    if (row.restarts) {
        EXPECT_EQ(restartData().LoginType, row.loginTypeAfter);
    } else {
        // For the refused row the account in memory has changed to guest, yet the saved text must
        // be identical and the settings must still be open.
        EXPECT_EQ(savedConfig(), before) << "a failed sign-in saves nothing";
        EXPECT_NE(childOf<SettingPopup>(lobby), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Results, SettingFacebookTest,
                         ::testing::Values(SignInRow{"SignedIn", PlatformCode::kResultSuccess,
                                                     ePLAT_LOGIN_GUEST, true, ePLAT_LOGIN_FACEBOOK},
                                           SignInRow{"Refused", PlatformCode::kResultFailure,
                                                     ePLAT_LOGIN_FACEBOOK, false, ePLAT_LOGIN_GUEST}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, APopupClosedBeforeTheFacebookSignInAnswersHearsNothingOfIt) {
    account().NextLoginType = ePLAT_LOGIN_FACEBOOK;
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    java->raiseOnCall("com/Platform/PlatformManager", "Login",
                      Code(ePLAT_EVENT_LOGIN, PlatformCode::kResultSuccess), "", 3);
    popup->FacebookLoginCallback(nullptr);
    // The popup has to be gone before the answer arrives; the assertion after this line makes sure
    // of it. The frames that follow then give the answer time to come in.
    backKey();
    ASSERT_EQ(childOf<SettingPopup>(lobby), nullptr);
    frames(5);
    EXPECT_EQ(titleRestarts(), 0);
    // The platform reported success, but with its listener closed the account stays a guest and no
    // restart follows.
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GUEST);
}

// A sign-out result, as a road that registered the listener would get it; the sign-in it starts again
// answers with success.
enum class Listener { Settings, GooglePlay };

class SignOutAnswerTest : public SettingsScreenTest, public ::testing::WithParamInterface<Listener> {
protected:
    // Both popups are returned as their common PlatformDelegate base, so the tests can register
    // either one in the same way. A popup that failed to open comes back as null.
    PlatformDelegate* openListener() {
        runLobby();
        if (GetParam() == Listener::Settings) {
            return openSettings(lobby);
        }
        tap(lobby->googlePlayButton);
        return childOf<GooglePlayPopup>(lobby);
    }
};

TEST_P(SignOutAnswerTest, TheChosenPlatformSignsInAgainAndItsSuccessRestartsAtTheTitle) {
    account().NextLoginType = ePLAT_LOGIN_GOOGLE;
    PlatformDelegate* listener = openListener();
    ASSERT_NE(listener, nullptr);
    java->raiseOnCall("com/Platform/PlatformManager", "Login",
                      Code(ePLAT_EVENT_LOGIN, PlatformCode::kResultSuccess), "", 1);
    // The popup is registered by hand and only after it is open, since the popup object itself is
    // the listener.
    PlatformManager::sharedPlatformManager()->AddDelegateEnvent(ePLAT_EVENT_LOGOUT, listener);
    // The sign-out is reported as failed here and as successful in the next test. Only this one
    // leads to a sign-in, so what decides is the chosen platform and not the sign-out result.
    java->raise(Code(ePLAT_EVENT_LOGOUT, PlatformCode::kResultFailure), "");
    frames(2);
    const auto logins = platformCalls("Login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args.at(0).intValue(), ePLAT_LOGIN_GOOGLE);
    // The first two frames carry the sign-out answer to the new Login call. These carry the
    // success of that sign-in to the restart, so the two steps can be checked in turn.
    frames(3);
    EXPECT_EQ(titleRestarts(), 1);
    EXPECT_EQ(restartData().LoginType, ePLAT_LOGIN_GOOGLE);
}

TEST_P(SignOutAnswerTest, WithNoPlatformChosenNothingSignsIn) {
    // The value must match none of the platforms the listeners sign in to; with a valid one, the
    // sign-out below would start a Login call as in the test above.
    account().NextLoginType = 9;
    PlatformDelegate* listener = openListener();
    ASSERT_NE(listener, nullptr);
    PlatformManager::sharedPlatformManager()->AddDelegateEnvent(ePLAT_EVENT_LOGOUT, listener);
    java->raise(Code(ePLAT_EVENT_LOGOUT, PlatformCode::kResultSuccess), "");
    frames(3);
    EXPECT_TRUE(platformCalls("Login").empty());
    EXPECT_EQ(titleRestarts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Listeners, SignOutAnswerTest,
                         ::testing::Values(Listener::Settings, Listener::GooglePlay), [](const auto& info) {
                             // The returned text becomes part of the test name, so it has to be
                             // unique for each value and made of letters, digits or underscores.
                             return info.param == Listener::Settings ? "Settings" : "GooglePlay";
                         });

TEST_F(SettingsScreenTest, GameCenterIsOfferedToAGuestAsGooglePlayIsAndToALinkedAccountNot) {
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    const std::string before = savedConfig();
    popup->GameCenterLoginCallback(nullptr);
    AccountChangePopup* change = childOf<AccountChangePopup>(popup);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetParentType(), POPUP_PARENT_POPUP);
    // The settings popup is the delegate of the account change it opens, which ties the dialog's
    // answer to this popup.
    EXPECT_EQ(change->GetDelegate(), popup);
    EXPECT_EQ(change->getZOrder(), kPopupZOrderOverPopup);
    EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GAMECENTER);
    EXPECT_EQ(savedConfig(), before) << "chosen, not saved";
    EXPECT_FALSE(menuOn(popup));
    backKey();
    ASSERT_EQ(childOf<AccountChangePopup>(popup), nullptr);
    // The menu was off while the account change stood over it, and closing the child with the back
    // key must switch it on again.
    EXPECT_TRUE(menuOn(popup));

    account().LoginType = ePLAT_LOGIN_GOOGLE;
    // Put back to guest, because the first half chose Game Center and the last check would
    // otherwise be unable to show that a linked account changes nothing.
    account().NextLoginType = ePLAT_LOGIN_GUEST;
    popup->GameCenterLoginCallback(nullptr);
    EXPECT_EQ(childOf<AccountChangePopup>(popup), nullptr);
    EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GUEST);
}

struct ConfirmRow {
    const char* name;
    void (SettingPopup::*handler)(eng::Ref*);
    // The tag of the button handed to the handler as its sender. It is also the tag the popup is
    // expected to carry afterwards.
    int senderTag;
    int message;
};

void PrintTo(const ConfirmRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingConfirmTest : public SettingsScreenTest, public ::testing::WithParamInterface<ConfirmRow> {};

TEST_P(SettingConfirmTest, TheChoiceTagsThePopupAndAsksOverItAndTheAnswerGivesTheMenuBack) {
    const ConfirmRow& row = GetParam();
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    const std::string before = savedConfig();

    (popup->*row.handler)(buttonOf(popup, row.senderTag));
    // The popup takes over the sender's tag, 6 for Language and 7 for Nation, in place of the one
    // it was opened with. This handler therefore needs a real button, where the other operations
    // here are called with a null sender.
    EXPECT_EQ(popup->getTag(), row.senderTag);
    auto* question = childOf<MessagePopup>(popup);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetStringId(), row.message);
    EXPECT_EQ(question->GetDelegate(), popup);
    EXPECT_EQ(question->GetParentType(), POPUP_PARENT_POPUP);
    EXPECT_EQ(question->getZOrder(), kPopupZOrderOverPopup);
    EXPECT_FALSE(menuOn(popup));

    seconds(0.3);
    // Answers through the button of the question itself, so the whole way back is covered: the
    // question closes, the menu of the settings returns, and nothing is written to the
    // configuration.
    tap(buttonOf(question, kTagPopupStandardButton));
    EXPECT_EQ(childOf<MessagePopup>(popup), nullptr);
    EXPECT_TRUE(menuOn(popup));
    EXPECT_EQ(savedConfig(), before);
}

INSTANTIATE_TEST_SUITE_P(Choices, SettingConfirmTest,
                         ::testing::Values(ConfirmRow{"Language", &SettingPopup::LanguageSelectCallback,
                                                      kLanguageButton, 33010100},
                                           ConfirmRow{"Nation", &SettingPopup::NationSelectCallback,
                                                      kNationButton, 33010229}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, TheTimedCloseClosesTheSettingsAsTheirCloseButtonDoes) {
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    // Called directly instead of waiting for a timer. It must leave the same state as the close
    // button: no settings popup, a child count of 0 and a lobby menu that takes touches again.
    popup->SettingClosePopup(0);
    EXPECT_EQ(childOf<SettingPopup>(lobby), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby->m_pMainMenu->isTouchEnabled());
}

} // namespace
} // namespace settings_test
