#pragma once

#include "app/BasePopup.h"
#include "platform/PlatformDelegate.h"

// The lobby's shortcut to the platform's Google Play Games screens: the achievements list and the
// leaderboards. It slides in from the left edge and ends centred whatever point the opener gives.
class GooglePlayPopup : public BasePopup, public PlatformDelegate {
public:
    ENG_CREATE_FUNC(GooglePlayPopup)

    bool init() override;
    // Ignores the point: the frame slides from the left edge to the screen's centre.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // The menu's touch and its buttons together.
    void SetMenuActive(bool active) override;

    // Nothing while a tutorial step shows.
    void achievementCallBack(eng::Ref* sender);
    void leaderboardCallBack(eng::Ref* sender);
    // Not bound to a button: the account change over this popup, offered for Game Center to a guest or
    // Facebook account.
    void GamecenterLogin();

    // Sign-in and sign-out results, answered as every screen of the lobby answers them (SignInAnswer).
    void EventCallback(int code, const char* data) override;
    // A pending platform result must not reach a popup that has gone.
    void onExit() override;

    std::string describe() const override { return "GooglePlayPopup"; }
};
