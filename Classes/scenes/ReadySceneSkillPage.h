#pragma once

#include "popups/cards_shop/BuyPopup.h"
#include "scenes/ReadyScenePage.h"

namespace eng {
class HttpClient;
class MenuItem;
} // namespace eng
class GGMenu;
struct ListSkillData;

// Tab 0 of the ready scene: the fifteen hero skills (five types for each of Kang 101, You 102 and Lee 103).
// A tap shows a skill's card; an owned skill can be equipped as its hero's battle skill (a local choice
// kept in the client configuration), a skill not owned bought for gems through the purchase confirmation,
// an owned one upgraded for gold. Too little money opens the shortage popup, whose YES leads to the shop.
class ReadySceneSkillPage : public ReadyScenePage {
public:
    static constexpr int kHeroCount = 3;
    static constexpr int kTypeCount = 5;
    static constexpr int kPositionCount = kHeroCount * kTypeCount;

    ENG_CREATE_FUNC(ReadySceneSkillPage)
    bool init() override;

    void RefreshPage() override { RefreshSkillUI(); }
    void RefreshSkillUI();

    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithNO(eng::Ref* sender) override;

    void menuSkillSelectCallback(eng::Ref* sender);
    void menuSkillChangeCallback(eng::Ref* sender);
    void menuSkillUpgradeCallback(eng::Ref* sender);
    void menuSkillBuyCallback(eng::Ref* sender);

    // A purchase (6) or an upgrade (12) of the skill row, or the shortage popup 0.1 s later when the money
    // does not reach its price (a confirmation's answer runs this).
    void RequestContents(_kPopupContents contents, long skillIdx);
    void Request_BuySkill(long baseIdx);
    void Request_UpgradeSkill(long baseIdx);
    void Response_BuySkill(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_UpgradeSkill(eng::HttpClient* sender, eng::HttpResponse* response);
    // The server's record of a hero's battle skill; nothing sends it, as equipping is local.
    void Request_ChangeSkill(int herokind, int slot, int skillbaseidx);
    void Response_ChangeSkill(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetSelectedPosition() const { return m_nSelected; }
    eng::MenuItem* GetSkillButton(int position) const { return m_pSkillButtons[position]; }
    eng::MenuItem* GetEquipButton() const { return m_pEquipButton; }
    eng::MenuItem* GetBuyButton() const { return m_pBuyButton; }
    eng::MenuItem* GetUpgradeButton() const { return m_pUpgradeButton; }
    eng::LabelTTF* GetPriceLabel() const { return m_pPrice; }
    eng::LabelTTF* GetNameLabel() const { return m_pName; }

    std::string describe() const override { return "ReadySceneSkillPage"; }

protected:
    void ApplyTouch(bool enable) override;

private:
    // The account's equipped type of the hero of a row (0 Kang, 1 You, 2 Lee).
    static int& EquippedType(int row);
    // An equipped type the account does not own swaps with its column twin.
    static void ReplaceUnownedEquipped();
    void BuildSkillButtons(std::vector<eng::MenuItem*>& items);
    void BuildActionButtons(std::vector<eng::MenuItem*>& items);
    void BuildCard();
    void ShowButton(int position);
    void ShowEquipped();
    void ShowCard();
    void ShowPrice(const ListSkillData* next);
    bool TakeSkillReply(kHTTPSendAPI id, eng::HttpResponse* response, int sound, Json::Value& json);
    // The skill of the reply into the account (a purchase marks a new one new), then the achievement
    // counts and the page.
    void StoreSkill(const Json::Value& json, bool bought);
    void LevelUpEffect(int level);

    int m_nSelected = 0;
    GGMenu* m_pSkillMenu = nullptr;
    eng::MenuItem* m_pSkillButtons[kPositionCount] = {};
    eng::MenuItem* m_pEquipButton = nullptr;
    eng::MenuItem* m_pUpgradeButton = nullptr;
    eng::MenuItem* m_pBuyButton = nullptr;
    eng::Sprite* m_pCard = nullptr;
    eng::Sprite* m_pPreview = nullptr;
    eng::LabelTTF* m_pName = nullptr;
    eng::LabelTTF* m_pDescription = nullptr;
    eng::LabelTTF* m_pMana = nullptr;
    eng::LabelTTF* m_pDetail1 = nullptr;
    eng::LabelTTF* m_pDetail2 = nullptr;
    eng::LabelTTF* m_pPrice = nullptr;
    eng::Node* m_pStars = nullptr;
    eng::Sprite* m_pEquipped[kHeroCount] = {};
};
