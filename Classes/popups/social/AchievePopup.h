#pragma once

#include "app/BasePopup.h"
#include "data/AchieveInfo.h"
#include "input/ScrollViewDelegate.h"

#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
} // namespace eng
class GGMenu;

// The achievements (tag 104), full screen: one row per achievement of AchieveManager with its title, the
// next star's description and target, the stars claimed as trophies, and a progress bar with the reward, a
// claim button once the next star's target is reached, or the completion picture. A claim sends
// get_achievereward.do; its reply credits experience, gems and gold, records the star, rebuilds the list
// where it was scrolled to and reports the star to the store platform.
//
// Opening, as the lobby does it: create(960 x 640), setPosition(480, 320), SetParentType(lobby, 1), the
// lobby as delegate, add at z-order 63. The list is built at once; while a claim is out the popup stays.
class AchievePopup : public BasePopup, public eng::ScrollViewDelegate {
public:
    // Null when the popup cannot be built.
    static AchievePopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // The frame pops in from the lobby's trophy button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // The lobby's new-achievement badge is evaluated again as the popup leaves.
    void onExit() override;
    // Keeps the list within its scrolling range and remembers where it is, for the rebuild after a claim.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // A claim button (tag: the achievement's Idx).
    void CompleteCallback(eng::Ref* sender);
    // Claims the next star of the achievement; `star` is the one claimed before.
    void Request_AchieveReward(int idx, int star);
    void Response_AchieveReward(eng::HttpClient* sender, eng::HttpResponse* response);
    // The list with its rows grouped, from the top: claimable, in progress, complete; and the count label.
    // No button calls it.
    void RefreshAchieve();

    std::string describe() const override { return "AchievePopup"; }

private:
    using BasePopup::initWithSize;

    // The list opened on the last claimable row, and rebuilt where it was scrolled to.
    void RefreshAchieveHold();
    void RefreshAchieveHoldComplete();
    // The achievements by index 1 .. N, null where the table lacks an index.
    static std::vector<const AchieveInfo*> RowsByIndex();
    // The list of those rows from the top (a null one leaves its place empty) and the count label; the
    // 0-based row of the last claimable achievement, 0 when none.
    int BuildList(const std::vector<const AchieveInfo*>& rows);
    eng::Node* CreateAchieveSprite(const AchieveInfo& info) const;

    eng::LabelTTF* m_countLabel = nullptr;
    eng::MenuItem* m_closeButton = nullptr;
    GGMenu* m_claimMenu = nullptr;
};
