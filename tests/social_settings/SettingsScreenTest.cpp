/*
 * Drives the settings popups through taps on a lobby scene and reads back what they leave behind:
 * the saved configuration, the platform calls and the number of returns to the title. SetUp signs
 * the account in and starts the count of title scenes, runLobby supplies the scene, and
 * openSettings taps its button.
 */
#include "SettingsScreenTest.h"

#include "app/EmptyScene.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "popups/social/CountryPopup.h"
#include "popups/social/SettingPopup.h"
#include "scenes/TitleScene.h"

#include <fstream>
#include <sstream>

namespace settings_test {

namespace {
// Long enough for every pop-in of these popups.
constexpr double kPopInSeconds = 0.3;
} // namespace

void SettingsScreenTest::SetUp() {
    ScreenTest::SetUp();
    CountryPopup::ReleaseCountryData();
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    SignInSettingsAccount();
    director().setSceneChangeObserver([this](eng::Scene*, eng::Scene* incoming) {
        // The check for an empty child list has to come before front(), which is undefined on an
        // empty list.
        if (incoming && !incoming->getChildren().empty() &&
            dynamic_cast<EmptyScene<TitleScene>*>(incoming->getChildren().front())) {
            ++titleRestarts_;
        }
    });
}

void SettingsScreenTest::TearDown() {
    ScreenTest::TearDown();
    // Released again at the end, so that the lists this test read do not stay for the next one.
    CountryPopup::ReleaseCountryData();
}

SettingsLobby* SettingsScreenTest::runLobby() {
    runScene(SettingsLobby::scene());
    lobby = runningLayer<SettingsLobby>();
    return lobby;
}

SettingPopup* SettingsScreenTest::openSettings(SettingsLobby* scene) {
    tap(scene->settingButton);
    seconds(kPopInSeconds);
    return childOf<SettingPopup>(scene);
}

eng::MenuItem* SettingsScreenTest::buttonOf(const BasePopup* popup, int tag) {
    GGMenu* menu = popup ? popup->GetButtonMenu() : nullptr;
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

bool SettingsScreenTest::menuOn(const BasePopup* popup) {
    return popup && popup->GetButtonMenu() && popup->GetButtonMenu()->isEnabled();
}

std::string SettingsScreenTest::savedConfig() const {
    std::ifstream file(writable.file("ClientConfig.txt"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const AccountInfo& SettingsScreenTest::restartData() {
    GGGameData* data = GGGameData::sharedGameData();
    // Reset to defaults first, so that a setting the file does not restore shows up as its default
    // and not as the value still in memory.
    data->m_AccountInfo = AccountInfo();
    data->LoadClientConfigFile();
    return data->m_AccountInfo;
}

std::vector<eng::JavaCall> SettingsScreenTest::platformCalls(const std::string& method) const {
    return java->callsOf("com/Platform/PlatformManager", method);
}

} // namespace settings_test
