#pragma once

#include "app/BasePopup.h"
#include "base/RefPtr.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
class Sprite;
} // namespace eng

// The eight-day attendance calendar: each day with its reward, a check mark on the received days, the
// marker on the last claimable or received day, and the claim button while a day is claimable. A claim
// sends attendance_reward.do; its reply stamps the day and reveals the reward: cards join the account,
// a currency reward waits in the gift box.
//
// Opening, as the lobby's start-up queue and the event list do it: create(621 x 318) (the calendar takes
// its picture's size), setPosition(480, 320), SetParentType(scene, 1), add at z-order 63.
class AttendancePopup : public BasePopup {
public:
    static constexpr int kDayCount = 8;

    // Null when the calendar's picture is missing.
    static AttendancePopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // Closes with the popup itself as sender.
    void ClosePopup(eng::Ref* sender) override;

    void menuAttendanceRewardCallback(eng::Ref* sender);
    void Request_AttendanceReward();
    void Response_AttendanceReward(eng::HttpClient* sender, eng::HttpResponse* response);

    eng::MenuItem* GetClaimButton() const { return m_pRewardButton; }

    std::string describe() const override { return "AttendancePopup"; }

private:
    using BasePopup::initWithSize;

    void AddDay(int day, eng::Sprite* marker);
    // The end of the stamp: the reveal shows.
    void ShowReveal();

    eng::MenuItem* m_pRewardButton = nullptr;
    eng::Sprite* m_pCheckMarks[kDayCount] = {};
    eng::RefPtr<BasePopup> m_pReveal;
};
