/*
 * Exercises the settings screen by tapping fixed places on the board and comparing the account
 * fields, the saved configuration and the recorded platform and audio calls. Tests that need other
 * account data set it before the popup opens, because the board is checked against the data it was
 * opened with. The switch rows and the login types are value-parameterised: one test body serves a
 * table of rows. Popups are looked up through childOf(), which gives null once they are closed.
 */
#include "SettingsScreenTest.h"

#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformTypes.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/SettingPopup.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdint>

#include <ostream>

namespace settings_test {
namespace {

constexpr int kGoogleButton = 1;
const eng::Vec2 kAdBox(786, 178);
const eng::Vec2 kGoogleButtonPlace(646, 265);
const eng::Vec2 kFlagPlace(622, 365);

// A missing sprite and a frame name the cache does not know both give false, so a wrong name makes
// an EXPECT_TRUE fail instead of crashing the test.
bool Shows(eng::Sprite* sprite, const std::string& frame) {
    eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

class SettingPopupTest : public SettingsScreenTest {
protected:
    // The flag sprite at its place on the board (under its cover).
    static eng::Sprite* flagOf(SettingPopup* popup) {
        // Position and scale are compared exactly, and a sprite on the same spot with another
        // scale is passed over. If the board layout moves the flag, this returns null and the flag
        // checks fail.
        return find<eng::Sprite>(popup->GetFrame(), [](eng::Sprite* sprite) {
            return sprite->getPosition() == kFlagPlace && sprite->getScale() == 1.0f;
        });
    }
};

TEST_F(SettingPopupTest, TheSetupButtonOpensTheScreenOverTheLobbyAndItsCloseButtonGivesTheLobbyBack) {
    runLobby();
    SettingPopup* popup = openSettings(lobby);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagSettingPopup);
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(lobby->m_nChildPopupCount, 1);
    EXPECT_FALSE(lobby->m_pMainMenu->isTouchEnabled());

    for (const char* text :
         {"Settings", "Music", "Sound Effects", "Push Alarm", "Support", "Terms", "Credits", "Connect",
          "Do not show again", "UIDX : 40213", "Version : v2.0.34.170316 / Patch : ", "English"}) {
        EXPECT_TRUE(showsText(popup, text)) << text;
    }
    EXPECT_TRUE(Shows(flagOf(popup), "pub_flag_KOR.png"));

    tapAt({813, 536});
    EXPECT_EQ(childOf<SettingPopup>(lobby), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby->m_pMainMenu->isTouchEnabled());

    // The screen is opened a second time to show that the first close left the lobby able to open
    // it again, and that the back key ends in the same state as the close button.
    ASSERT_NE(openSettings(lobby), nullptr);
    backKey();
    EXPECT_EQ(childOf<SettingPopup>(lobby), nullptr);
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
}

TEST_F(SettingPopupTest, TheBoardGrowsOutOfTheSetupButton) {
    runLobby();
    tap(lobby->settingButton);
    SettingPopup* popup = childOf<SettingPopup>(lobby);
    ASSERT_NE(popup, nullptr);
    // Read before any further time has run, so the frame is still near the start of its growth.
    // After 0.3 seconds it must have landed on exactly 1.0 and the centre.
    EXPECT_LT(popup->GetFrame()->getScale(), 0.5f);
    EXPECT_LT(popup->GetFrame()->getPosition().x, 480);
    seconds(0.3);
    EXPECT_EQ(popup->GetFrame()->getScale(), 1.0f);
    EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
}

struct SwitchRow {
    const char* name;
    eng::Vec2 place;
    // A pointer to member lets one test body read the same field from account() and from
    // restartData(), whichever row is running.
    std::uint8_t AccountInfo::*flag;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const SwitchRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingSwitchTest : public SettingsScreenTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(SettingSwitchTest, EachTapTurnsTheRowOverAppliesItAndSavesTheWholeConfiguration) {
    const SwitchRow& row = GetParam();
    runLobby();
    ASSERT_NE(openSettings(lobby), nullptr);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();

    tapAt(row.place);
    // The flags start at 1, so the first tap switches the row off and the second one brings it
    // back.
    EXPECT_EQ(account().*row.flag, 0);
    // The row's name doubles as the key in the saved text: for the first row the search is for
    // "BGMOn":0. Renaming a row therefore breaks this check.
    EXPECT_NE(savedConfig().find(std::string("\"") + row.name + "\":0"), std::string::npos);
    // Each row has its own effect besides the flag: the two sound rows must bring the stored
    // volume and the engine's volume to 0, while the push row must send exactly one call carrying
    // false.
    if (row.flag == &AccountInfo::BGMOn) {
        EXPECT_EQ(account().BGMVolume, 0.0f);
        EXPECT_EQ(audio.getMusicVolume(), 0.0f);
    } else if (row.flag == &AccountInfo::EffectOn) {
        EXPECT_EQ(account().EffecVolume, 0.0f);
        EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    } else {
        const auto pushes = platformCalls("PushState");
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_FALSE(pushes[0].args.at(0).boolValue());
    }
    // The other rows and the codes are written as they stand.
    EXPECT_EQ(restartData().*row.flag, 0);
    EXPECT_STREQ(account().Nation, "KOR");
    // The tapped flag is already known to be 0, so a sum of 2 means that the other two are still 1
    // and the tap touched a single row.
    EXPECT_EQ(account().BGMOn + account().EffectOn + account().Push, 2);

    tapAt(row.place);
    EXPECT_EQ(account().*row.flag, 1);
    EXPECT_EQ(restartData().*row.flag, 1);
    // Both volumes are checked for every row. The sound rows must restore their own volume to 1,
    // and the push row must never have changed either.
    EXPECT_EQ(account().BGMVolume, 1.0f);
    EXPECT_EQ(account().EffecVolume, 1.0f);
    if (row.flag == &AccountInfo::Push) {
        EXPECT_TRUE(platformCalls("PushState").back().args.at(0).boolValue());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingSwitchTest,
                         ::testing::Values(SwitchRow{"BGMOn", {274, 462}, &AccountInfo::BGMOn},
                                           SwitchRow{"EffectOn", {274, 411}, &AccountInfo::EffectOn},
                                           SwitchRow{"Push", {274, 360}, &AccountInfo::Push}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingPopupTest, ASwitchThatStartsOffShowsItsOffItemAndTurnsOn) {
    account().BGMOn = 0;
    account().BGMVolume = 0.0f;
    // The sound manager is set to 0 along with the account fields, so the volume of 1 checked
    // below can only come from the tap.
    GGSoundManager::sharedSoundManager()->SetBGMVolume(0.0f);
    ASSERT_NE(openSettings(runLobby()), nullptr);
    tapAt({274, 462});
    EXPECT_EQ(account().BGMOn, 1);
    EXPECT_EQ(eng::AudioEngine::getInstance().getMusicVolume(), 1.0f);
    EXPECT_EQ(restartData().BGMVolume, 1.0f);
}

TEST_F(SettingPopupTest, TheAdBoxOnlyForAccountsThatMayTurnAdsOffAndItsTapStopsThem) {
    account().ShowADUI = 0;
    runLobby();
    SettingPopup* popup = openSettings(lobby);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(showsText(popup, "Do not show again"));
    const std::string before = savedConfig();
    // With ShowADUI at 0 the box is absent, and a tap where it would stand must change neither
    // Reserve1 nor the saved text.
    tapAt(kAdBox);
    EXPECT_EQ(account().Reserve1, 1);
    EXPECT_EQ(savedConfig(), before);
    backKey();

    account().ShowADUI = 1;
    popup = openSettings(lobby);
    ASSERT_NE(popup, nullptr);
    eng::Node* check = findTagged(popup->GetFrame(), 100);
    ASSERT_NE(check, nullptr);
    // The check mark is the inverse of Reserve1: while that is 1 the mark is hidden, and a tap
    // sets it to 0 and shows the mark.
    EXPECT_FALSE(check->isVisible());
    tapAt(kAdBox);
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(account().Reserve1, 0);
    EXPECT_EQ(restartData().Reserve1, 0);
    // No advert while they are off.
    PlatformManager::sharedPlatformManager()->ShowAd();
    EXPECT_TRUE(platformCalls("ShowAd").empty());

    // The second tap undoes the first, and the saved value must return to 1 with it.
    tapAt(kAdBox);
    EXPECT_FALSE(check->isVisible());
    EXPECT_EQ(restartData().Reserve1, 1);
}

struct GoogleRow {
    const char* name;
    int loginType;
    bool enabled;
    const char* caption;
    // Kept apart from enabled because the two differ for Game Center, whose button can be pressed
    // but opens no account change.
    bool opensAccountChange;
};

void PrintTo(const GoogleRow& row, std::ostream* out) {
    *out << row.name;
}

class SettingGoogleButtonTest : public SettingsScreenTest, public ::testing::WithParamInterface<GoogleRow> {};

TEST_P(SettingGoogleButtonTest, OnlyGuestAndFacebookAccountsGetTheAccountChange) {
    const GoogleRow& row = GetParam();
    account().LoginType = row.loginType;
    // Saves the row's login type before the popup opens, so the comparison of saved texts starts
    // from a configuration that matches the account.
    GGGameData::sharedGameData()->SaveClientConfigFile();
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    eng::MenuItem* button = buttonOf(popup, kGoogleButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isEnabled(), row.enabled);
    EXPECT_TRUE(showsText(button, row.caption));
    const std::string before = savedConfig();

    eng::AudioEngine::getInstance().clearCalls();
    tapAt(kGoogleButtonPlace);
    AccountChangePopup* change = childOf<AccountChangePopup>(popup);
    EXPECT_EQ(change != nullptr, row.opensAccountChange);
    if (row.opensAccountChange) {
        EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GOOGLE);
        EXPECT_EQ(popup->GetChildPopupCount(), 1);
        EXPECT_FALSE(menuOn(popup));
    } else {
        // When no account change opens, the next sign-in must keep the guest value it had before
        // the tap.
        EXPECT_EQ(account().NextLoginType, ePLAT_LOGIN_GUEST);
    }
    // The next sign-in is chosen, not saved.
    EXPECT_EQ(savedConfig(), before);
    // An enabled button answers with the click even when it does nothing else.
    EXPECT_EQ(eng::AudioEngine::getInstance().calls().empty(), !row.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    LoginTypes, SettingGoogleButtonTest,
    ::testing::Values(GoogleRow{"Guest", ePLAT_LOGIN_GUEST, true, "Connect", true},
                      GoogleRow{"Facebook", ePLAT_LOGIN_FACEBOOK, true, "Connect", true},
                      GoogleRow{"GooglePlay", ePLAT_LOGIN_GOOGLE, false, "Connected", false},
                      GoogleRow{"GameCenter", ePLAT_LOGIN_GAMECENTER, true, "Connect", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkRow {
    int stringId;
    eng::Vec2 place;
};

TEST_F(SettingPopupTest, TheLinkButtonsOpenTheAddressesOfTheirTextsAndNothingElse) {
    const LinkRow rows[] = {{40040001, {446, 462}}, {40040002, {446, 411}}, {40040003, {446, 360}}};
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    const std::string config = savedConfig();
    for (const LinkRow& row : rows) {
        // Cleared for each row, so the count of exactly one link below belongs to this tap and not
        // to an earlier row.
        java->clearCalls();
        tapAt(row.place);
        const auto links = platformCalls("OpenLink");
        ASSERT_EQ(links.size(), 1u) << row.stringId;
        // The expected address is read from the text table by id, so the test holds no copy of it
        // and follows the table when its texts change.
        EXPECT_EQ(links[0].args.at(0).text(), GGGameData::sharedGameData()->GetStringData(row.stringId));
    }
    EXPECT_EQ(savedConfig(), config);

    // A patched text table could carry any address; only web pages and store pages open.
    GGGameData::sharedGameData()->m_mapStringData[40040002].String = "intent://scan/#Intent;scheme=zxing;end";
    java->clearCalls();
    eng::Log::clear();
    // rows[1] is the button whose text, 40040002, was just replaced. The refusal must leave a log
    // entry, make no platform call and keep the popup open.
    tapAt(rows[1].place);
    EXPECT_TRUE(platformCalls("OpenLink").empty());
    EXPECT_TRUE(eng::Log::contains("link not opened"));
    EXPECT_NE(childOf<SettingPopup>(lobby), nullptr);
}

TEST_F(SettingPopupTest, ANationNoListCarriesShowsTheUnknownFlagAndALanguageNoListCarriesNoName) {
    account().SetNation("ZZZ");
    // The nation and the language are looked up separately: an unknown nation falls back to the
    // ETC flag while the known language TH still shows its own name.
    account().SetLanguage("TH");
    SettingPopup* popup = openSettings(runLobby());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shows(flagOf(popup), "pub_flag_ETC.png"));
    EXPECT_TRUE(showsText(popup, "ไทย"));

    account().SetLanguage("XX");
    // Closing first makes the next childOf() lookup find a newly opened popup, built after the
    // language became one that no list has. It must show neither the default name nor the previous
    // one.
    backKey();
    popup = openSettings(lobby);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(showsText(popup, "English"));
    EXPECT_FALSE(showsText(popup, "ไทย"));
}

} // namespace
} // namespace settings_test
