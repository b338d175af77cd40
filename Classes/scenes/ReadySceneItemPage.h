#pragma once

#include "input/ScrollViewDelegate.h"
#include "popups/cards_shop/BuyPopup.h"
#include "scenes/ReadyScenePage.h"

#include <vector>

namespace eng {
class HttpClient;
class MenuItem;
} // namespace eng
class GGButtonItem;
class GGMenu;
class GGScrollView;
class ScrollMenu;

// Tab 1 of the ready scene: battle items bought for gold and put into the battle's three item slots,
// and the cannon and mana-storage upgrades for gold (with the account's sale discount). Every change goes
// through the server and the page shows its reply; the choice of tile and the slots are kept in the
// client configuration. Too little gold opens the shortage popup, whose YES leads to the shop's gold tab.
class ReadySceneItemPage : public ReadyScenePage, public eng::ScrollViewDelegate {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kTilesPerRow = 4;

    ENG_CREATE_FUNC(ReadySceneItemPage)
    bool init() override;

    void RefreshPage() override { RefreshUI(); }
    void RefreshUI();
    void RefreshCannonUI();
    void RefreshManaStorageUI();
    void RefreshItemUI();

    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;

    void menuItemSelectCallback(eng::Ref* sender);
    void menuPickItemCallback(eng::Ref* sender);
    void menuUnPickItemCallback(eng::Ref* sender);
    void menuBuyItemCallback(eng::Ref* sender);
    void menuCannonUpgradeCallback(eng::Ref* sender);
    void menuStorageUpgradeCallback(eng::Ref* sender);

    // A request for what the contents price (9 an item, 10 the cannon, 11 the storage), or the shortage
    // popup when the gold does not reach it; nothing without its table row.
    void RequestContents(_kPopupContents contents, int index);
    void Request_BuyItem(int itemidx, int itemnum);
    void Request_PickItem(int itemidx, int itemslot);
    void Request_UpgradeCanon();
    void Request_UpgradeManaStorage();
    void Response_BuyItem(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_PickItem(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_UpgradeCanon(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_UpgradeManaStorage(eng::HttpClient* sender, eng::HttpResponse* response);

    eng::MenuItem* GetTile(int tile) const;
    int GetSelectedTile() const { return m_nSelectedTile; }
    GGButtonItem* GetBuyButton() const { return m_pBuyButton; }
    GGButtonItem* GetPickButton() const { return m_pPickButton; }
    GGButtonItem* GetCannonButton() const { return m_cannon.button; }
    GGButtonItem* GetStorageButton() const { return m_storage.button; }
    eng::MenuItem* GetSlotButton(int slot) const { return m_pSlotButtons[slot]; }
    eng::Sprite* GetSlotPicture(int slot) const { return m_pSlotPictures[slot]; }
    eng::LabelTTF* GetCannonPrice() const { return m_cannon.price; }
    eng::LabelTTF* GetItemPrice() const { return m_pItemPrice; }
    GGScrollView* GetGrid() const { return m_pGrid; }

    std::string describe() const override { return "ReadySceneItemPage"; }

protected:
    void ApplyTouch(bool enable) override;

private:
    // The cannon's or the storage's part of the page.
    struct UpgradeSection {
        eng::LabelTTF* name = nullptr;
        eng::LabelTTF* line1 = nullptr;
        eng::LabelTTF* line2 = nullptr;
        eng::LabelTTF* price = nullptr;
        eng::Sprite* picture = nullptr;
        GGButtonItem* button = nullptr;
    };

    void BuildSection(UpgradeSection& section, int nameStyle, int lineStyle, float top,
                      const eng::Vec2& picture, const char* pictureFrame);
    void BuildItemDetail();
    void BuildButtons();
    void BuildGrid();
    template <class Row>
    void ShowSection(UpgradeSection& section, const Row* row, const Row* next, int pictureNumber);
    void ShowItemDetail();
    void ShowTile(int tile);
    void ShowSlotPictures();
    bool CanPickSelected() const;
    // Battle slots holding the item.
    static int SlotsHolding(int itemIndex);
    // The price of the next cannon or storage level with the sale taken off; -1 at the last level.
    static long DiscountedPrice(unsigned upgradeGold);
    // The button that started the request stays off until its reply.
    void SendRequest(kHTTPSendAPI id, const ServerQuery& query, GGButtonItem* button,
                     void (ReadySceneItemPage::*handler)(eng::HttpClient*, eng::HttpResponse*));
    // Re-enables the button of the request, plays the reply's sound and checks the reply.
    bool TakeReplyOf(kHTTPSendAPI id, eng::HttpResponse* response, GGButtonItem* button, int sound,
                     Json::Value& json);
    void UpgradeEffect(const eng::Vec2& point, int zOrder, eng::Sprite* picture);

    UpgradeSection m_cannon;
    UpgradeSection m_storage;
    eng::LabelTTF* m_pItemName = nullptr;
    eng::LabelTTF* m_pItemDesc = nullptr;
    eng::LabelTTF* m_pItemPrice = nullptr;
    eng::Sprite* m_pItemPicture = nullptr;
    int m_nSelectedTile = 0;
    GGMenu* m_pButtonMenu = nullptr;
    GGButtonItem* m_pBuyButton = nullptr;
    GGButtonItem* m_pPickButton = nullptr;
    eng::MenuItem* m_pSlotButtons[kSlotCount] = {};
    eng::Sprite* m_pSlotPictures[kSlotCount] = {};
    GGScrollView* m_pGrid = nullptr;
    ScrollMenu* m_pGridMenu = nullptr;
    std::vector<eng::MenuItem*> m_tiles;
};
