#pragma once

#include "app/BasePopup.h"

// The lobby's shortcut to the platform's Google Play Games screens: the achievements list and the
// leaderboards. It slides in from the left edge and ends centred whatever point the opener gives.
class GooglePlayPopup : public BasePopup {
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

    std::string describe() const override { return "GooglePlayPopup"; }
};
