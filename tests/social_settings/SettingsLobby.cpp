/*
 * Builds a scene whose main menu carries two buttons, each of which creates a popup and hangs it
 * on the scene. Both presses end in one helper that places the popup, tells it that its parent is
 * a scene and adds it as a child.
 */
#include "SettingsLobby.h"

#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "app/PopupTypes.h"
#include "popups/social/GooglePlayPopup.h"
#include "popups/social/SettingPopup.h"

namespace {

constexpr int kButtonType = 7;

void Open(BaseScene* lobby, BasePopup* popup) {
    // A popup that could not be created is passed on as null, and the press then does nothing.
    if (!popup) {
        return;
    }
    popup->setPosition(kPopupCenterX, kPopupCenterY);
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(popup, kPopupZOrder);
}

} // namespace

SettingsLobby::SettingsLobby() {
    SceneKind = 1;
}

eng::Scene* SettingsLobby::scene() {
    return MakeScene<SettingsLobby>(kSceneLayerPub);
}

bool SettingsLobby::init() {
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    settingButton = GGButtonItem::create(kButtonType, 0, this, &SettingsLobby::menuSettingCallback);
    settingButton->setPosition(264, 40);
    m_pMainMenu->addChild(settingButton);
    googlePlayButton = GGButtonItem::create(kButtonType, 0, this, &SettingsLobby::menuGooglePlayCallback);
    googlePlayButton->setPosition(80, 40);
    m_pMainMenu->addChild(googlePlayButton);
    return true;
}

void SettingsLobby::menuSettingCallback(eng::Ref*) {
    // A child with the settings tag means the board is already open, so a second press adds no
    // other.
    if (getChildByTag(kTagSettingPopup)) {
        return;
    }
    Open(this, SettingPopup::create(eng::Size(960, 640)));
}

void SettingsLobby::menuGooglePlayCallback(eng::Ref*) {
    Open(this, GooglePlayPopup::create());
}
