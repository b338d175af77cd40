#pragma once

#include "app/BaseScene.h"

class GGButtonItem;

// A lobby-kind scene (kind 1, the lobby's layer tag) with the two buttons that open this folder's
// popups as the lobby opens them: the settings at its setup button's place and the Google Play shortcut.
class SettingsLobby : public BaseScene {
public:
    SettingsLobby();
    ENG_CREATE_FUNC(SettingsLobby)
    static eng::Scene* scene();

    bool init() override;
    void menuSettingCallback(eng::Ref* sender);
    void menuGooglePlayCallback(eng::Ref* sender);

    std::string describe() const override { return "SettingsLobby"; }

    GGButtonItem* settingButton = nullptr;
    GGButtonItem* googlePlayButton = nullptr;
};
