/*
 * Checks how a guest account is linked to another login type, or signed in again, through the
 * account change popup. A test first scripts what the platform will answer to a Java call and what
 * the game server will reply, then taps a button and looks at the requests, the open popups, the
 * account in memory and the saved configuration. The rule under test is that linking changes the
 * login type only once the server has confirmed it, while signing in again saves the chosen type
 * and restarts at the title.
 */
#include "SettingsScreenTest.h"

#include "DataFilePatch.h"
#include "app/GGButtonItem.h"
#include "app/MessagePopup.h"
#include "base/RefPtr.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformTypes.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/SettingPopup.h"

#include <json/value.h>
#include <ostream>

namespace settings_test {
namespace {

constexpr char kPlatformClass[] = "com/Platform/PlatformManager";
constexpr int kMappingRequest = 0x00020000;
// The ID here is the value the first test expects back as the kavidx field of the server request.
const char kMappingData[] = R"({"ID":"7700123456789","AccountID":"play-7"})";
const eng::Vec2 kGoogleButtonPlace(646, 265);

class AccountChangePopupTest : public SettingsScreenTest {
protected:
    // The lobby, its settings, and the account change their Google button opens for the guest.
    AccountChangePopup* openAccountChange() {
        // The popup is held by a counted reference, so tests can still question it after it has
        // closed and left the tree.
        change = eng::RefPtr<AccountChangePopup>(openOverSettings<AccountChangePopup>(kGoogleButtonPlace));
        return change.get();
    }
    GGButtonItem* button(const char* caption) const {
        return find<GGButtonItem>(change.get(),
                                  [caption](GGButtonItem* item) { return showsText(item, caption); });
    }
    // The platform links, asks the game server through the bridge, and reports the outcome.
    void platformLinks() {
        // This scripts an answer for a later call, so it has to run before the tap that makes the
        // popup call MappingAccount.
        java->raiseOnCall(kPlatformClass, "MappingAccount", kMappingRequest, kMappingData, 1);
    }
    // The code combines an event with a result by OR, for example ePLAT_EVENT_LOGOUT with
    // kResultFailure. Like platformLinks, it must come before the tap.
    void platformAnswers(const char* method, int code) {
        java->raiseOnCall(kPlatformClass, method, code, "", 1);
    }
    // The account change hangs under the settings and the settings under the lobby, so the two
    // checks search different parents.
    bool changeOpen() const { return childOf<AccountChangePopup>(settings.get()) != nullptr; }
    bool settingsOpen() const { return childOf<SettingPopup>(lobby) != nullptr; }

    eng::RefPtr<AccountChangePopup> change;
};

TEST_F(AccountChangePopupTest, AGuestLinkedToGooglePlayKeepsPlayingInTheLobbyWithTheConfirmedType) {
    ASSERT_NE(openAccountChange(), nullptr);
    EXPECT_TRUE(showsText(change.get(), "Log in again"));
    platformLinks();

    tap(button("Link account"));
    const auto mappings = platformCalls("MappingAccount");
    ASSERT_EQ(mappings.size(), 1u);
    EXPECT_EQ(mappings[0].args.at(0).intValue(), ePLAT_LOGIN_GOOGLE);
    ASSERT_TRUE(awaitRequests("change_logintype.do"));

    const auto sent = requestsOf("change_logintype.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    // The field carries the numeric login type as text; 2 is the value of ePLAT_LOGIN_GOOGLE.
    EXPECT_EQ(sent[0].fields.at("logintype"), "2");
    EXPECT_EQ(sent[0].fields.at("kavidx"), "7700123456789");
    // The operation carries no login key (a matter for the server).
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u);

    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GOOGLE);
    // Success closes the settings along with the account change. The lobby must then count no
    // child popups and take touches again, all without a restart.
    EXPECT_FALSE(settingsOpen());
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(titleRestarts(), 0);
    EXPECT_EQ(account().UIDX, 40213);
    // Reads what a restart would find, which shows that the new type was saved and not merely set
    // in memory.
    EXPECT_EQ(restartData().LoginType, ePLAT_LOGIN_GOOGLE);
}

// NotLinked fails at the platform, before the server is asked. The outcomes after it fail at the
// server, and NoLoginType is a reply that arrives well formed but does not say which type was set.
enum class Outcome { Linked, NotLinked, ErrorCode, Malformed, FailedTransfer, NoLoginType };

struct OutcomeRow {
    const char* name;
    Outcome outcome;
};

// GoogleTest calls this when it prints a parameter, so a failure shows the row's name instead of
// raw bytes.
void PrintTo(const OutcomeRow& row, std::ostream* out) {
    *out << row.name;
}

const OutcomeRow kOutcomes[] = {
    {"Linked", Outcome::Linked},
    {"NotLinked", Outcome::NotLinked},
    {"ErrorCode", Outcome::ErrorCode},
    {"Malformed", Outcome::Malformed},
    {"FailedTransfer", Outcome::FailedTransfer},
    {"NoLoginType", Outcome::NoLoginType},
};

class AccountChangeOutcomeTest : public AccountChangePopupTest,
                                 public ::testing::WithParamInterface<std::tuple<int, OutcomeRow>> {};

TEST_P(AccountChangeOutcomeTest, TheSavedTypeChangesOnlyWithTheServersConfirmation) {
    const int platform = std::get<0>(GetParam());
    const Outcome outcome = std::get<1>(GetParam()).outcome;
    ASSERT_NE(openAccountChange(), nullptr);
    // The platform the account is offered (the settings pick Google Play).
    account().NextLoginType = platform;
    // A null value stands for a reply without a type; otherwise the server confirms the very
    // platform that was asked for.
    server.setState("ChangedLoginType",
                    outcome == Outcome::NoLoginType ? Json::Value() : Json::Value(platform));
    switch (outcome) {
    case Outcome::NotLinked:
        platformAnswers("MappingAccount", ePLAT_EVENT_MAPPING_ACCOUNT | PlatformCode::kResultFailure);
        break;
    case Outcome::ErrorCode:
        server.answerErrorCode("change_logintype.do", 100);
        break;
    case Outcome::Malformed:
        server.answerMalformed("change_logintype.do");
        break;
    case Outcome::FailedTransfer:
        server.failWithStatus("change_logintype.do", 500);
        break;
    default:
        break;
    }
    // Scripting the link as well would put a second answer beside the failure already set for
    // MappingAccount.
    if (outcome != Outcome::NotLinked) {
        platformLinks();
    }
    // Taken before the tap, so that the comparison at the end can show that a failed change wrote
    // nothing.
    const std::string before = savedConfig();

    tap(button("Link account"));
    EXPECT_EQ(platformCalls("MappingAccount").at(0).args.at(0).intValue(), platform);
    if (outcome == Outcome::NotLinked) {
        // Lets the platform's refusal arrive; checking at once would pass even if a request
        // followed later.
        frames(3);
        EXPECT_EQ(server.requestCount("change_logintype.do"), 0u);
    } else {
        ASSERT_TRUE(awaitRequests("change_logintype.do"));
        EXPECT_EQ(requestsOf("change_logintype.do")[0].fields.at("logintype"), std::to_string(platform));
    }
    // Holds for all outcomes: once the answer has been handled, the popup no longer counts itself
    // as busy.
    EXPECT_FALSE(change->IsBusy());

    switch (outcome) {
    case Outcome::Linked:
        EXPECT_FALSE(settingsOpen());
        EXPECT_EQ(account().LoginType, platform);
        EXPECT_EQ(restartData().LoginType, platform);
        // Returns early because the checks after the switch expect an unchanged guest account.
        return;
    case Outcome::NotLinked:
        // Only the account change closes; the settings work on.
        EXPECT_FALSE(changeOpen());
        EXPECT_TRUE(menuOn(settings.get()));
        backKey();
        EXPECT_FALSE(settingsOpen());
        break;
    case Outcome::ErrorCode: {
        // The message stands over the account change; closing it gives the buttons back.
        auto* message = childOf<MessagePopup>(change.get());
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(menuOn(change.get()));
        // The message has to stop moving before the tap, or its button may not yet be where the
        // tap lands.
        ASSERT_TRUE(untilAtRest(message));
        tap(buttonOf(message, kTagPopupStandardButton));
        EXPECT_TRUE(menuOn(change.get()));
        tap(buttonOf(change.get(), kTagPopupCloseButton));
        EXPECT_FALSE(changeOpen());
        EXPECT_TRUE(menuOn(settings.get()));
        break;
    }
    case Outcome::Malformed:
        // A malformed body and a failed transfer both show their message on the lobby, and the tag
        // tells the exit message from the restart one.
        EXPECT_NE(lobby->getChildByTag(kTagExitMessage), nullptr);
        break;
    case Outcome::FailedTransfer:
        EXPECT_NE(lobby->getChildByTag(kTagRestartMessage), nullptr);
        break;
    case Outcome::NoLoginType:
        EXPECT_TRUE(changeOpen());
        EXPECT_TRUE(menuOn(change.get()));
        EXPECT_GT(testing_support::CountLogLines("change_logintype reply without a login type"), 0);
        break;
    }
    // Shared by the failed outcomes: memory, file and a restart must all still give a guest.
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GUEST);
    EXPECT_EQ(savedConfig(), before);
    EXPECT_EQ(restartData().LoginType, ePLAT_LOGIN_GUEST);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AccountChangeOutcomeTest,
                         ::testing::Combine(::testing::Values(ePLAT_LOGIN_GUEST, ePLAT_LOGIN_FACEBOOK,
                                                              ePLAT_LOGIN_GOOGLE, ePLAT_LOGIN_GAMECENTER),
                                            ::testing::ValuesIn(kOutcomes)),
                         [](const auto& info) {
                             // Joining the row's name and the platform number keeps the names
                             // unique, as in LinkedTo2 for Google Play.
                             return std::string(std::get<1>(info.param).name) + "To" +
                                    std::to_string(std::get<0>(info.param));
                         });

class AccountReLoginTest : public AccountChangePopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(AccountReLoginTest, SigningInAgainSavesTheChosenTypeAndRestartsAtTheTitleWhateverTheSignOutSaid) {
    ASSERT_NE(openAccountChange(), nullptr);
    // The parameter is the result part of the sign-out answer. Both success and failure must lead
    // to the same restart with the chosen type.
    platformAnswers("Logout", ePLAT_EVENT_LOGOUT | GetParam());

    tap(button("Log in again"));
    EXPECT_EQ(platformCalls("Logout").size(), 1u);
    frames(3);
    EXPECT_EQ(titleRestarts(), 1);
    EXPECT_EQ(restartData().LoginType, ePLAT_LOGIN_GOOGLE);
    EXPECT_EQ(server.requestCount("change_logintype.do"), 0u);
}

INSTANTIATE_TEST_SUITE_P(SignOutResults, AccountReLoginTest,
                         ::testing::Values(PlatformCode::kResultSuccess, PlatformCode::kResultFailure));

// Nothing registers the popup for sign-in results; should a road do so, they are answered as the lobby's
// screens answer them.
TEST_F(AccountChangePopupTest, ASignInResultTakesTheChosenPlatformOrLeavesAGuest) {
    ASSERT_NE(openAccountChange(), nullptr);
    // Starts from a type that is not guest, so that falling back to guest is a visible change. It
    // is set in memory only, before the configuration is read for comparison.
    account().LoginType = ePLAT_LOGIN_FACEBOOK;
    const std::string before = savedConfig();
    PlatformManager::sharedPlatformManager()->AddDelegateEnvent(ePLAT_EVENT_LOGIN, change.get());
    java->raise(ePLAT_EVENT_LOGIN | PlatformCode::kResultFailure, "");
    frames(2);
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GUEST);
    EXPECT_EQ(savedConfig(), before) << "not saved";
    EXPECT_TRUE(changeOpen());
    EXPECT_EQ(titleRestarts(), 0);

    // The success comes second because it ends in a restart at the title, after which the popup
    // could not be tried with a failure.
    PlatformManager::sharedPlatformManager()->AddDelegateEnvent(ePLAT_EVENT_LOGIN, change.get());
    java->raise(ePLAT_EVENT_LOGIN | PlatformCode::kResultSuccess, "");
    frames(3);
    EXPECT_EQ(titleRestarts(), 1);
    EXPECT_EQ(restartData().LoginType, ePLAT_LOGIN_GOOGLE);
}

TEST_F(AccountChangePopupTest, APopupClosedBeforeThePlatformAnswersHearsNothingOfIt) {
    ASSERT_NE(openAccountChange(), nullptr);
    // The answer is put off with 5 where other tests use 1, so the back key can close the popup
    // first. The eight frames afterwards run past the moment it arrives.
    java->raiseOnCall(kPlatformClass, "MappingAccount",
                      ePLAT_EVENT_MAPPING_ACCOUNT | PlatformCode::kResultSuccess, "", 5);
    tap(button("Link account"));
    EXPECT_FALSE(menuOn(change.get()));
    backKey();
    EXPECT_FALSE(changeOpen());
    frames(8);
    EXPECT_EQ(server.requestCount("change_logintype.do"), 0u);
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GUEST);
    EXPECT_TRUE(menuOn(settings.get()));
}

TEST_F(AccountChangePopupTest, WhileTheServerDecidesThePopupCannotBeClosed) {
    ASSERT_NE(openAccountChange(), nullptr);
    server.holdAnswers("change_logintype.do");
    platformLinks();
    tap(button("Link account"));
    // Held, so there is no reply to settle: only the request is waited for.
    ASSERT_TRUE(framesUntil([&] { return server.requestCount("change_logintype.do") > 0; }));
    // The back key does close the popup while the platform is being waited for, but not from here
    // on: the server may already have changed the type, and its reply still has to be taken in.
    EXPECT_TRUE(change->IsBusy());
    backKey();
    EXPECT_TRUE(changeOpen());

    server.releaseHeld();
    settle();
    EXPECT_FALSE(settingsOpen());
    EXPECT_EQ(account().LoginType, ePLAT_LOGIN_GOOGLE);
}

} // namespace
} // namespace settings_test
