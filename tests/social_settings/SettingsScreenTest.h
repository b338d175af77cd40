#pragma once

#include "ScreenTest.h"
#include "SettingsAccount.h"
#include "SettingsLobby.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "java/JavaCall.h"
#include "popups/social/SettingPopup.h"
#include "resources/NineSliceSprite.h"

#include <string>
#include <vector>

namespace settings_test {

// The settings screens on the lobby-kind scene of this folder, with the settings account signed in and
// the country lists read afresh by every test.
class SettingsScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The lobby running, also kept in `lobby`.
    SettingsLobby* runLobby();
    // Taps the scene's setup button and lets the board grow in.
    SettingPopup* openSettings(SettingsLobby* scene);
    // The lobby and its settings (kept in `lobby` and `settings`), then the popup of type T that the
    // settings' button at `button` opens over them; null when one of them did not open.
    template <class T> T* openOverSettings(eng::Vec2 button) {
        settings = eng::RefPtr<SettingPopup>(openSettings(runLobby()));
        if (!settings) {
            return nullptr;
        }
        tapAt(button);
        return childOf<T>(settings.get());
    }

    // The first child of `parent` that is a T, or null.
    template <class T> static T* childOf(eng::Node* parent) {
        for (eng::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                return typed;
            }
        }
        return nullptr;
    }
    // The item of the popup's menu with that tag.
    static eng::MenuItem* buttonOf(const BasePopup* popup, int tag);
    // The menu the player presses: the popup's own, enabled.
    static bool menuOn(const BasePopup* popup);

    // "ClientConfig.txt" as the disk holds it; empty when missing.
    std::string savedConfig() const;
    // The account as a restarted game reads it back from "ClientConfig.txt" alone.
    const AccountInfo& restartData();

    // Calls of com/Platform/PlatformManager.<method> so far.
    std::vector<eng::JavaCall> platformCalls(const std::string& method) const;
    // How often the running scene was replaced by the title's transition (a restart at the title).
    int titleRestarts() const { return titleRestarts_; }

    SettingsLobby* lobby = nullptr;
    // Kept: a restart at the title ends the lobby that holds it.
    eng::RefPtr<SettingPopup> settings;

private:
    int titleRestarts_ = 0;
};

} // namespace settings_test
