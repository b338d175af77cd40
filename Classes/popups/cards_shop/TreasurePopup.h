#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "net/HttpSendAPI.h"
#include "platform/PlatformDelegate.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/FreeOfferCover.h"
#include "popups/cards_shop/ShopReveal.h"
#include "popups/cards_shop/StorePurchaseBuyer.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class Layer;
class MenuItem;
class Sprite;
} // namespace eng
class GGScrollView;
class ShortageRoad;
class ScrollMenu;
struct ListItemData;

// The shop's tabs.
enum kTreasureType {
    kTreasureTypeCard = 0,
    kTreasureTypeGem = 1,
    kTreasureTypeGold = 2,
    kTreasureTypeBulra = 3,
};

// The shop (tag 103): four tabs of item tiles in horizontally scrolling rows. Gold, Bulra and hero cards
// are bought for gems through the purchase confirmation (its YES sends the request, too few gems lead to
// the shortage popup); gem packs are bought with real money through the store purchase road
// (StorePurchase); the first tile of the card, gem and gold tabs is a free offer (a video, the offerwall).
// Bought and free cards and the video's gems are shown through ShopReveal.
//
// Opening: create(tab), setPosition(480, 320), SetParentType(opener, 1 or 2), add at z-order 63. While a
// request or a store purchase of the shop is out the shop is busy: its buttons take no touch and it does
// not close.
class TreasurePopup : public BasePopup,
                      public PopupDelegate,
                      public PlatformDelegate,
                      public StorePurchaseBuyer {
public:
    static constexpr int kTabCount = 4;
    static constexpr int kScrollViewTag = 60;
    // The shop's own answers of a failed video: the free card and the free gems without it.
    static constexpr int kTagFreeCardOffer = 120;
    static constexpr int kTagFreeGemOffer = 121;

    // Null when the popup cannot be built.
    static TreasurePopup* create(kTreasureType tab);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(kTreasureType tab);

    // Moves the frame, then pops in from the top bar's shop button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    void onBackKey() override;
    // Its own menu (close button, tab areas), the current page and its tiles, then the base menu. While
    // busy everything stays off.
    void SetMenuActive(bool active) override;
    void SetTouchEnable(bool enable);

    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithCANCEL(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    // The video results (0x0C free card, 0x11 free gems); every result resumes the sound.
    void EventCallback(int code, const char* data) override;

    BasePopup* PurchaseHost() override { return this; }
    void PurchaseEnded(Outcome outcome, int gameItemIdx) override;

    // Every 5 s: the free tiles' time left; a resting offer whose time is up is ready again.
    void UpdateTime(float dt);

    void closeCallBack(eng::Ref* sender);
    void tabCallback(eng::Ref* sender);
    void menuTreasureCallback(eng::Ref* sender);
    void menuFreeCardCallback(eng::Ref* sender);
    void menuFreeGemCallback(eng::Ref* sender);
    void menuFreeGoldCallback(eng::Ref* sender);

    // A confirmation's YES: the purchase of the item, or the shortage popup.
    void RequestContents(_kPopupContents contents, int index);
    void Request_BuyGold(int itemIndex);
    void Request_BuyBulra(int itemIndex);
    void Request_BuyXManCard();
    void Request_BuyOneXManCard();
    void Request_FreeXManCard();
    // `reward` is the video's reward text; one that is no reward number sends nothing.
    void Request_FreeGem(const char* reward);
    void Response_BuyGold(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_BuyBulra(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_BuyXManCard(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_BuyOneXManCard(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_FreeXManCard(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_FreeGem(eng::HttpClient* sender, eng::HttpResponse* response);

    kTreasureType GetTab() const { return m_tab; }
    eng::Layer* GetPage(int tab) const { return m_pages[tab]; }
    GGScrollView* GetScrollView(int tab) const { return m_scrollViews[tab]; }
    eng::LabelTTF* GetCaption(int tab) const { return m_captions[tab]; }
    eng::MenuItem* GetTabArea(int tab) const { return m_tabAreas[tab]; }
    eng::MenuItem* GetCloseButton() const { return m_closeButton; }
    // The tile of that item on its tab, null when the tab shows none.
    eng::MenuItem* GetTile(int itemIndex) const;
    // The sale badge of gem pack tile 1 to 5, null when it has none.
    eng::Sprite* GetSaleBadge(int tile) const { return m_saleBadges[tile - 1]; }
    const FreeOfferCover& GetFreeCardCover() const { return m_freeCard; }
    const FreeOfferCover& GetFreeGemCover() const { return m_freeGem; }

    std::string describe() const override { return "TreasurePopup"; }

private:
    static constexpr int kGemPackTiles = 5;
    static constexpr float kTilePitch = 188;
    // The free gems that the offer message after a failed video asks for.
    static constexpr const char* kOfferedGemReward = "5";

    // The current page's touch, its tiles' and the base menu (the close button and tab areas stay as they
    // are). While busy everything stays off.
    void SetPageActive(bool active);
    // SetMenuActive(true) unless a popup is open on the shop.
    void Reactivate();
    // The shop's own child on the way from the sender up.
    eng::Node* AnsweringChild(eng::Ref* sender) const;

    // Building.
    void AddTab(int tab);
    eng::MenuItem* CreateTreasureItem(int tab, int tile, int itemIndex);
    void AddSaleBadge(eng::MenuItem* tile, int position);
    void ShowFreeOffers();

    // Selling.
    void OpenConfirmation(_kPopupContents contents, int index);
    // A message box on the shop (340 x 230), re-tagged unless `tag` is -1; its answers reach the shop when
    // `answersShop`.
    void OpenMessage(int stringId, _kPopupBtn layout, int zOrder, int tag, bool answersShop);
    void SendRequest(kHTTPSendAPI id, const char* operation, int itemIndex,
                     void (TreasurePopup::*handler)(eng::HttpClient*, eng::HttpResponse*));
    // The reply of a request: busy off and touch back; false when the communicator showed its error.
    bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& reply);
    void CardsBought(const Json::Value& reply, ShopReveal::Face face);
    static void RefreshTopBar();
    // The offer rests 240 minutes from now.
    static void StartRest(FreeOfferCover& cover, int& minutes, eng::TimeOfDay& end);

    kTreasureType m_tab = kTreasureTypeCard;
    // The gem pack under way in the store, or the item a shortage was found for.
    int m_pendingIndex = 0;
    eng::Sprite* m_saleBadges[kGemPackTiles] = {};
    eng::Layer* m_pages[kTabCount] = {};
    ScrollMenu* m_tileMenus[kTabCount] = {};
    GGScrollView* m_scrollViews[kTabCount] = {};
    eng::LabelTTF* m_captions[kTabCount] = {};
    eng::MenuItem* m_tabAreas[kTabCount] = {};
    eng::MenuItem* m_closeButton = nullptr;
    FreeOfferCover m_freeCard;
    FreeOfferCover m_freeGem;
    // Opens the shortage popup 0.1 s after the confirmation's YES.
    ShortageRoad* m_shortage = nullptr;
};
