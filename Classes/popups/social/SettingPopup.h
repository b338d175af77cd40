#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "platform/PlatformDelegate.h"

#include <cstdint>
#include <vector>

namespace eng {
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace eng
class GGSoundManager;

// The lobby's settings screen (tag 107): music, effect-sound and push switches, three web links, the
// language and nation pickers with the current language's name and the nation's flag, the Google account
// link, the advertising check box (only for accounts that may turn ads off), the credits and two
// information lines. Every switch applies at once and rewrites "ClientConfig.txt" whole. The pickers, the
// account change and the credits open over it and report back here.
class SettingPopup : public BasePopup, public PlatformDelegate, public PopupDelegate {
public:
    // The lobby's size is (960, 640): the board then covers the design screen.
    static SettingPopup* create(const eng::Size& size);

    virtual bool initWithSize(const eng::Size& size);
    // The board grows out of the lobby's setup button towards `position`.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;

    // Closes the settings as their close button does.
    using BasePopup::ClosePopup;
    virtual void ClosePopup();
    // A pending platform result must not reach a popup that has gone.
    void onExit() override;

    // A picker closed with a choice: the language name and the flag follow the account.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    // Sign-in and sign-out results, answered as every screen of the lobby answers them (SignInAnswer).
    void EventCallback(int code, const char* data) override;

    void SoundCallback(eng::Ref* sender);
    void EffectCallback(eng::Ref* sender);
    void PushCallback(eng::Ref* sender);
    void ShowGoogleADCallback(eng::Ref* sender);
    // The web link of the sender's tag (3, 4 or 5).
    void OtherSelectCallback(eng::Ref* sender);
    void LanguageCallback(eng::Ref* sender);
    void NationCallback(eng::Ref* sender);
    void GoogleLoginCallback(eng::Ref* sender);
    void CreditCallback(eng::Ref* sender);

    // Operations that no button of the screen is bound to.
    void MarketingPushCallback(eng::Ref* sender);
    void NightMarketingPushCallback(eng::Ref* sender);
    // Signs in with Facebook, this popup hearing the result.
    void FacebookLoginCallback(eng::Ref* sender);
    // The account change offered for Game Center, as the Google button offers it for Google Play.
    void GameCenterLoginCallback(eng::Ref* sender);
    // The popup takes the sender's tag (which choice asked) and asks for a confirmation over itself.
    void LanguageSelectCallback(eng::Ref* sender);
    void NationSelectCallback(eng::Ref* sender);
    // A timer's form of ClosePopup().
    void SettingClosePopup(float dt);

    std::string describe() const override { return "SettingPopup"; }

private:
    using BasePopup::initWithSize;

    // The on and off items of one switch row, at one point.
    struct Switch {
        eng::MenuItem* on = nullptr;
        eng::MenuItem* off = nullptr;
    };

    void AddSwitch(Switch& row, bool isOn, const eng::Vec2& at, void (SettingPopup::*handler)(eng::Ref*),
                   int caption, const eng::Vec2& captionAt, std::vector<eng::MenuItem*>& items);
    // A tap on the row's on item turns it off, on its off item on; returns whether it is on now.
    static bool Flip(const Switch& row, eng::Ref* sender);
    // A flag of the account turned over and the whole file saved.
    static void FlipAndSave(std::uint8_t& flag);
    // A sound row: its flag and volume (1.0 on, 0.0 off) stored, the volume applied, the whole file saved.
    static void FlipVolume(const Switch& row, eng::Ref* sender, std::uint8_t& flag, float& volume,
                           void (GGSoundManager::*apply)(float));
    void AddLinkButtons(std::vector<eng::MenuItem*>& items);
    void AddGoogleButton(std::vector<eng::MenuItem*>& items);
    void AddAdvertisingBox(std::vector<eng::MenuItem*>& items);
    void AddInformation();
    void AddLanguageAndFlag();
    void RefreshLanguageAndFlag();
    // The confirmation of a language or nation choice, asked by `sender`.
    void AskToConfirm(eng::Ref* sender, int message);
    // Places a child popup over this one, reporting here.
    void OpenChild(BasePopup* child);

    Switch m_music;
    Switch m_effect;
    Switch m_push;
    eng::LabelTTF* m_languageLabel = nullptr;
    eng::Sprite* m_nationFlag = nullptr;
    eng::MenuItem* m_advertisingBox = nullptr;
};
