#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "input/ScrollViewDelegate.h"
#include "popups/social/Mail_Reward.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
} // namespace eng
namespace Json {
class Value;
}
class GGMenu;

// The gift box (tag 106), full screen: the account's pending gifts, fetched at every opening and sorted into
// two tabs by sender kind, each gift a row with its sender, message, expiry, reward and an accept button. A
// gift is credited to the account from the amounts its reply carries; the receive-all button accepts the
// open tab's gifts one request after another, after one confirmation.
//
// Opening, as the lobby does it: create(960 x 640), setPosition(480, 320), SetParentType(lobby, 1), the
// lobby as delegate, add at z-order 63. The close button waits for the list (or for its failed request);
// while a request is out nothing closes the popup.
class MailPopup : public BasePopup, public PopupDelegate, public eng::ScrollViewDelegate {
public:
    using GiftList = std::vector<std::unique_ptr<Mail_Reward>>;

    // Null when the popup cannot be built.
    static MailPopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // The frame pops in from the lobby's mail button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;

    // The receive-all confirmation's YES starts the loop on the open tab; both answers give the tabs and the
    // open list their touch back.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    // Keeps a list within its scrolling range. The lists do not report to the popup, so only a caller that
    // passes one reaches it.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // Buttons: a tab (tag: its index), a row's accept (tag: the gift's DBIdx), receive all.
    void SelectCategoryTab(eng::Ref* sender);
    void Reward_Callback(eng::Ref* sender);
    void RewardAll_Callback(eng::Ref* sender);

    // Accepts one gift; `all` keeps the receive-all loop going after its reply.
    void Request_ReceiveGift(int giftdbidx, bool all);
    void Response_GiftBox(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_ReceiveGift(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetCurrentTab() const { return m_currentTab; }
    const GiftList& GetGifts(int tab) const { return m_gifts[tab]; }

    std::string describe() const override { return "MailPopup"; }

private:
    static constexpr int kTabCount = 2;

    using BasePopup::initWithSize;

    void AddTabsAndButtons();
    void Request_GiftBox();
    void RefreshMail();
    eng::Node* CreateMailSprite(const Mail_Reward& gift) const;
    static void CreditGift(const Json::Value& reply);
    // Frees the open tab's first gift of that DBIdx; false when it lists none.
    bool RemoveGift(int dbIdx);
    // The touch of the tab menu and of the open page's list (its menu follows it).
    void SetTouchEndable(bool enabled);

    eng::Node* m_pages[kTabCount] = {nullptr, nullptr};
    int m_currentTab = 0;
    GiftList m_gifts[kTabCount];
    eng::MenuItem* m_closeButton = nullptr;
    GGMenu* m_tabMenu = nullptr;
    bool m_receiveAll = false;
    // The gift the request out is for.
    int m_sentGift = 0;
};
