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

// Tab 2 of the ready scene: the twenty Z-Uzi as a card grid in a fixed order with the details of the
// selected one, and the battle line-up of up to three slots. An owned X-Man goes into the first free
// slot (employ_xman.do), a slot is emptied locally, the third slot is bought for 50 gems
// (buy_xmanslot2.do) after the purchase confirmation, and the upgrade button opens card fusion.
class ReadySceneXmanPage : public ReadyScenePage, public eng::ScrollViewDelegate {
public:
    static constexpr int kXmanCount = 20;
    static constexpr int kLineUpCount = 3;
    static constexpr int kSlotPrice = 50;

    ENG_CREATE_FUNC(ReadySceneXmanPage)
    bool init() override;

    void RefreshPage() override { RefreshUI(); }
    void RefreshUI();
    void RefreshXmanSelect();
    void RefreshXmanSlot();

    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;

    void menuXmanSelectCallback(eng::Ref* sender);
    void menuXmanEmployCallback(eng::Ref* sender);
    void menuXmanUnEmployCallback(eng::Ref* sender);
    void menuXmanUpgradeCallback(eng::Ref* sender);
    // The purchase confirmation (content 7) of the selected X-Man when it is not owned; no button leads here.
    void menuXmanBuyCallback(eng::Ref* sender);

    // What a confirmation's answer buys, or the shortage popup 0.1 s later when the money does not reach
    // its price: 7 the X-Man of `index` for gold (YES) or gems (OK), 8 the third line-up slot for 50
    // gems, 13 the experience the X-Man of `index` still lacks for its next level, for gems.
    void RequestContents(_kPopupContents contents, int index, bool withGold);
    void Request_EmployXMan(int xmanidx, int slot);
    void Request_BuyXManSlot();
    // The server has no operation for an X-Man purchase or upgrade here: nothing is sent.
    void Request_BuyXMan() {}
    void Request_UpgradeXMan() {}
    void Response_EmployXMan(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_BuyXManSlot(eng::HttpClient* sender, eng::HttpResponse* response);
    // Replies to requests the page never sends (ids 40 and 42): the X-Man, the money and the X-Man
    // counts of the achievements.
    void Response_BuyXMan(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_UpgradeXMan(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetSelectedXman() const { return m_nSelected; }
    // The tile of an X-Man slot (its node tag).
    eng::MenuItem* GetTile(int xmanSlot) const;
    eng::MenuItem* GetLineUpButton(int entry) const { return m_pLineUpButtons[entry]; }
    eng::Sprite* GetLineUpPicture(int entry) const { return m_pLineUpPictures[entry]; }
    GGButtonItem* GetEmployButton() const { return m_pEmployButton; }
    GGButtonItem* GetUpgradeButton() const { return m_pUpgradeButton; }
    eng::LabelTTF* GetNameLabel() const { return m_pName; }
    GGScrollView* GetGrid() const { return m_pGrid; }
    // The grid position's X-Man slot.
    static int SlotAtPosition(int position);

    std::string describe() const override { return "ReadySceneXmanPage"; }

protected:
    void ApplyTouch(bool enable) override;

private:
    // A new account before its first battle gets the X-Man of slot 6, locally.
    void GrantNewAccountXman();
    void BuildDetail();
    void BuildButtons();
    void BuildGrid();
    void ShowSelected();
    void ShowTile(eng::MenuItem* tile, bool fullRefresh);
    void ShowLineUp(bool employRule);
    void PlayUnlockEffectWhenDue();
    void EmptyEntry(int entry);
    // Whether the gold (or gems) reach the price; when not, the shortage popup follows 0.1 s later, as it
    // does after a confirmation's answer.
    bool Affords(int price, bool withGold);
    void StoreXman(kHTTPSendAPI id, eng::HttpResponse* response);
    static bool IsNewAccount();

    int m_nSelected = 0;
    GGMenu* m_pButtonMenu = nullptr;
    eng::MenuItem* m_pLineUpButtons[kLineUpCount] = {};
    eng::Sprite* m_pLineUpPictures[kLineUpCount] = {};
    GGButtonItem* m_pEmployButton = nullptr;
    GGButtonItem* m_pUpgradeButton = nullptr;
    GGButtonItem* m_pBuyButton = nullptr;
    eng::Sprite* m_pFullPicture = nullptr;
    eng::Sprite* m_pPreview = nullptr;
    eng::Sprite* m_pQuestionMark = nullptr;
    eng::Sprite* m_pFloor = nullptr;
    eng::LabelTTF* m_pName = nullptr;
    eng::LabelTTF* m_pDescription = nullptr;
    eng::LabelTTF* m_pAttributes[4] = {};
    eng::Sprite* m_pProperties[2] = {};
    eng::Node* m_pStars = nullptr;
    GGScrollView* m_pGrid = nullptr;
    ScrollMenu* m_pGridMenu = nullptr;
    std::vector<eng::MenuItem*> m_tiles;
};
