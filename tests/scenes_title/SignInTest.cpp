/*
 * Checks how the title signs a player in, from the saved login type or the sign-in buttons to the
 * login request sent to the server. Each test scripts the platform's answer and the saved type
 * first, runs the title, and then compares the recorded Java calls with the requests the server
 * received. The platform login comes first, its user data second, and login_kav.do goes out once
 * that data yields a usable account index. A failure along the way ends in a message popup instead
 * of a request.
 */
#include "TitleTest.h"

#include "app/BasePopup.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "platform/PlatformTypes.h"

namespace title_test {
namespace {

struct LoginTypeCase {
    const char* name;
    // Written to the saved settings before the title runs; also the argument Login must receive
    // when a call is expected.
    int saved;
    bool buttons;
    int loginCalls;
};

class SavedLoginTypeTest : public TitleTest, public ::testing::WithParamInterface<LoginTypeCase> {};

// Once the data has loaded, sign-in goes by the saved login type.
TEST_P(SavedLoginTypeTest, ChoosesTheSignIn) {
    const LoginTypeCase& c = GetParam();
    saveLoginType(c.saved);
    runTitle();
    ASSERT_TRUE(untilSignInStarted());
    // Extra frames give an unwanted button or a second Login call the chance to appear before the
    // counts are taken.
    frames(3);
    EXPECT_EQ(title->GetGuestButton()->isVisible(), c.buttons);
    EXPECT_EQ(title->GetGoogleButton()->isVisible(), c.buttons);
    const auto logins = java->callsOf(kPlatformClass, "Login");
    // An assertion rather than an expectation, since logins[0] is read below.
    ASSERT_EQ(logins.size(), static_cast<std::size_t>(c.loginCalls));
    if (c.loginCalls) {
        EXPECT_EQ(logins[0].args.at(0).intValue(), c.saved);
    }
}

// With -1 the player has yet to choose, so the buttons show and nothing is called. The values 0 to
// 3 skip the buttons and call Login with the same number. The unknown 7 gets neither buttons nor a
// call.
INSTANTIATE_TEST_SUITE_P(
    Types, SavedLoginTypeTest,
    ::testing::Values(LoginTypeCase{"NeverChosen", -1, true, 0}, LoginTypeCase{"Guest", 0, false, 1},
                      LoginTypeCase{"Facebook", 1, false, 1}, LoginTypeCase{"GooglePlay", 2, false, 1},
                      LoginTypeCase{"GameCenter", 3, false, 1}, LoginTypeCase{"Unknown", 7, false, 0}),
    [](const ::testing::TestParamInfo<LoginTypeCase>& info) { return info.param.name; });

struct ButtonCase {
    const char* name;
    // The getter of the button to tap, applied to the running title, so one test body serves both
    // buttons.
    eng::MenuItem* (TitleScene::*button)() const;
    int confirmTag;
    int loginType;
};

class SignInButtonTest : public TitleTest, public ::testing::WithParamInterface<ButtonCase> {};

// A first run: the chosen button asks first; its YES signs in that way, and the account follows.
TEST_P(SignInButtonTest, AsksThenSignsInAsChosen) {
    const ButtonCase& c = GetParam();
    // The platform reports the same type that was chosen; for the guest row the text is
    // {"Type":0,"ID":"880001"}.
    answerSignIn(1, R"({"Type":)" + std::to_string(c.loginType) + R"(,"ID":"880001"})");
    runTitle();
    ASSERT_TRUE(untilSignInStarted());
    frames(1);
    tap((title.get()->*c.button)());
    BasePopup* confirm = popupTagged(c.confirmTag);
    ASSERT_NE(confirm, nullptr);
    // The button by itself must not sign in; the call belongs to the YES of the confirmation.
    EXPECT_EQ(javaCallsOf("Login"), 0u);
    seconds(0.25);

    tap(buttonOf(confirm));
    ASSERT_TRUE(untilReady());
    const auto logins = java->callsOf(kPlatformClass, "Login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args.at(0).intValue(), c.loginType);
    EXPECT_EQ(account().LoginType, c.loginType);
    EXPECT_EQ(requestsOf("login_kav.do").at(0).fields.at("logintype"), std::to_string(c.loginType));
    EXPECT_EQ(title->m_nChildPopupCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SignInButtonTest,
                         ::testing::Values(ButtonCase{"Guest", &TitleScene::GetGuestButton,
                                                      TitleScene::kTagGuestConfirm, ePLAT_LOGIN_GUEST},
                                           ButtonCase{"GooglePlay", &TitleScene::GetGoogleButton,
                                                      TitleScene::kTagGoogleConfirm, ePLAT_LOGIN_GOOGLE}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

// The saved type is Google, so the retry can go straight back to that platform. The first failure
// accounts for one Login and the popup's button for the second, and user data is not asked for
// after either.
TEST_F(TitleTest, AFailedPlatformLoginOffersARetryBySavedType) {
    saveLoginType(ePLAT_LOGIN_GOOGLE);
    answerSignIn(2);
    runTitle();
    ASSERT_TRUE(framesUntil([this] { return popupTagged(kTagMessagePopup) != nullptr; }));
    EXPECT_TRUE(showsText(popupTagged(kTagMessagePopup), "Login failed. Please try again."));
    seconds(0.25);

    tap(buttonOf(popupTagged(kTagMessagePopup)));
    frames(2);
    EXPECT_EQ(javaCallsOf("Login"), 2u);
    EXPECT_EQ(javaCallsOf("GetUserInfo"), 0u);
}

struct UserInfoCase {
    const char* name;
    const char* data;
    // The login type the account ends with and sends; -1: no login_kav.do, the login-failure popup.
    int loginType;
};

class UserInfoTest : public TitleTest, public ::testing::WithParamInterface<UserInfoCase> {};

// The platform's user: its type maps onto the four login types (others keep the saved one), and only a
// whole positive decimal account index is sent.
TEST_P(UserInfoTest, LogsInWithAUsableAccountIndexOnly) {
    const UserInfoCase& c = GetParam();
    // Guest is saved, so the row with the unknown Type 9 must end at 0, while 4, 5 and 6 must move
    // the account to 1, 2 and 3.
    saveLoginType(ePLAT_LOGIN_GUEST);
    answerSignIn(1, c.data);
    runTitle();
    if (c.loginType < 0) {
        ASSERT_TRUE(framesUntil([this] { return popupTagged(kTagMessagePopup) != nullptr; }));
        EXPECT_TRUE(showsText(popupTagged(kTagMessagePopup), "Login failed. Please try again."));
        // A request sent late would show up within these frames.
        frames(5);
        EXPECT_EQ(server.requestCount("login_kav.do"), 0u);
        EXPECT_EQ(account().PlatformAccountIdx, 0);
        return;
    }
    ASSERT_TRUE(untilRequested("login_kav.do"));
    EXPECT_EQ(account().LoginType, c.loginType);
    EXPECT_EQ(requestsOf("login_kav.do")[0].fields.at("logintype"), std::to_string(c.loginType));
    // The index does not fit in 32 bits, so a narrowing anywhere on its way to the request would
    // change the text.
    EXPECT_EQ(requestsOf("login_kav.do")[0].fields.at("kavidx"), "123456789012");
}

// The refused rows cover each way an index can be unusable: broken JSON, a missing or empty ID,
// letters, a sign, zero, and a value too large for 64 bits. NumericId shows that the ID must be a
// JSON string, since the number 12 is refused although it is positive.
INSTANTIATE_TEST_SUITE_P(
    Answers, UserInfoTest,
    ::testing::Values(UserInfoCase{"Guest", R"({"Type":0,"ID":"123456789012"})", 0},
                      UserInfoCase{"FacebookByItsSecondNumber", R"({"Type":4,"ID":"123456789012"})", 1},
                      UserInfoCase{"GooglePlayByItsSecondNumber", R"({"Type":5,"ID":"123456789012"})", 2},
                      UserInfoCase{"GameCenterByItsSecondNumber", R"({"Type":6,"ID":"123456789012"})", 3},
                      UserInfoCase{"UnknownTypeKeepsTheSavedOne", R"({"Type":9,"ID":"123456789012"})", 0},
                      UserInfoCase{"NotJson", "not json", -1}, UserInfoCase{"NoId", R"({"Type":1})", -1},
                      UserInfoCase{"EmptyId", R"({"Type":1,"ID":""})", -1},
                      UserInfoCase{"IdWithLetters", R"({"Type":1,"ID":"12ab"})", -1},
                      UserInfoCase{"NegativeId", R"({"Type":1,"ID":"-5"})", -1},
                      UserInfoCase{"SignedId", R"({"Type":1,"ID":"+7"})", -1},
                      UserInfoCase{"ZeroId", R"({"Type":1,"ID":"0"})", -1},
                      UserInfoCase{"IdBeyondSixtyFourBits", R"({"Type":1,"ID":"99999999999999999999"})", -1},
                      UserInfoCase{"NumericId", R"({"Type":1,"ID":12})", -1}),
    [](const ::testing::TestParamInfo<UserInfoCase>& info) { return info.param.name; });

} // namespace
} // namespace title_test
