#pragma once

#include "app/BasePopup.h"
#include "input/ScrollViewDelegate.h"
#include "net/HttpSendAPI.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
} // namespace eng
namespace Json {
class Value;
}
class GGScrollView;
struct XManMixInfo;
class ScrollMenu;
class ShortageRoad;
class SlotMachine;

// The X-Man level-up screen, whose upgrade is played on a slot machine (tag 117, shared with the card
// fusion, as this screen is never opened): a list of the owned Z-Uzi below the top level to pick from,
// the picked one's level step and gains, the gold option (gold plus upgrade materials) and the gem option
// with their chances and costs, and the machine's lever, usable while the gold option is affordable or
// once an option is ticked. A pull spins the machine and locks the screen; the upgrade itself has no
// request in this system, so nothing ends the spin and only the back key leaves. The replies that would
// end it are built (request ids 79 and 78).
//
// Opening: create(slot), setPosition(480, 320), SetParentType(opener, 1 or 2), add at z-order 63. Opened
// over the X-Man showcase, closing redraws it.
class XmanUpgradePopup : public BasePopup, public eng::ScrollViewDelegate {
public:
    static constexpr int kMaterialCount = 5;
    static constexpr int kCheckTag = 100;
    static constexpr int kSecondMarkTag = 101;
    static constexpr int kSelectionTag = 100;

    // The X-Man of that slot is picked when it is listed, else the first one listed. Null when the popup
    // cannot be built.
    static XmanUpgradePopup* create(int slot);

    virtual bool init(int slot);
    using BasePopup::init;
    // Locks the menu and the list as soon as the machine starts a spin.
    void Update(float dt) override;
    // The menu, the list and the machine together.
    void SetMenuActive(bool active) override;
    // Redraws the showcase it was opened over, then closes.
    void ClosePopup(eng::Ref* sender) override;
    using BasePopup::setPosition;
    // Moves the board, then pops in.
    void setPosition(const eng::Vec2& position) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // Texts, costs and the options of the picked X-Man; the lever follows the gold option.
    void RefreshUI();
    void menuXmanSelectCallback(eng::Ref* sender);
    // Both options: ticks the tapped one (the one that pays) and frees the lever.
    void menuGoldSelectCallback(eng::Ref* sender);
    // The shop on its hero-card tab.
    void menuChargeCallback(eng::Ref* sender);

    // The machine's report of a pulled spin: the screen stays locked.
    void Response_SlotMachineStart();
    // The end of a spin: a success fills the chance bar, rings the bell and stops the machine on the
    // success face; a failure stops it at once.
    void CheckSlotSccess(bool success);
    // The stopped machine is usable again: touches come back.
    void SlotFinish();

    // The upgrade replies, which nothing asks for: the money, the X-Man, (gold) the materials, the counts and
    // the machine's outcome; an error stops the machine as a failure.
    void Response_GoldXmanUpgrade(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_GemXmanUpgrade(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetSelectedSlot() const { return m_nSelectedSlot; }
    // The list's button of the X-Man of that slot, or null when it is not listed.
    eng::MenuItem* GetListButton(int slot) const;
    eng::MenuItemSprite* GetGoldOption() const { return m_pGoldOption; }
    eng::MenuItemSprite* GetGemOption() const { return m_pGemOption; }
    eng::LabelTTF* GetGoldChanceLabel() const { return m_pGoldChance; }
    eng::LabelTTF* GetGemChanceLabel() const { return m_pGemChance; }
    eng::LabelTTF* GetGoldCostLabel() const { return m_pGoldCost; }
    eng::LabelTTF* GetGemCostLabel() const { return m_pGemCost; }
    eng::LabelTTF* GetNameLabel() const { return m_pNameLabel; }
    eng::LabelTTF* GetDescriptionLabel() const { return m_pDescLabel; }
    // The needed count of material 0 to 4 (items 54010001 to 54010005), and its holder.
    eng::LabelTTF* GetMaterialNeed(int material) const;
    eng::Node* GetMaterial(int material) const;
    eng::ProgressTimer* GetChanceBar() const { return m_pChanceBar; }
    eng::Sprite* GetThumbnail() const { return m_pThumbnail; }
    eng::MenuItem* GetChargeButton() const { return m_pChargeButton; }
    GGScrollView* GetList() const { return m_pList; }
    SlotMachine* GetMachine() const { return m_pMachine; }

    std::string describe() const override { return "XmanUpgradePopup"; }

private:
    void AddBoard();
    void AddList(int slot);
    void AddTopBar();
    void AddDetail();
    void AddOptions();
    void AddMaterials();
    void AddMachine();
    eng::MenuItemSprite* AddOption(const char* face, const char* disabledFace, const eng::Vec2& at,
                                   const char* icon, int chanceStyle, eng::LabelTTF*& chance,
                                   eng::LabelTTF*& cost);
    // The options on or off by their rules, and the lever with the gold option.
    void CheckEnable();
    void ShowMaterials(const XManMixInfo* mix);
    void Tick(eng::MenuItemSprite* option);
    void Lock();
    void StoreUpgrade(kHTTPSendAPI id, eng::HttpResponse* response, bool withGold);

    int m_nSelectedSlot = -1;
    bool m_bGoldEnabled = false;
    bool m_bGemEnabled = false;
    eng::Sprite* m_pThumbnail = nullptr;
    eng::Sprite* m_pStars[5] = {};
    eng::LabelTTF* m_pNameLabel = nullptr;
    eng::LabelTTF* m_pDescLabel = nullptr;
    GGScrollView* m_pList = nullptr;
    ScrollMenu* m_pListMenu = nullptr;
    SlotMachine* m_pMachine = nullptr;
    eng::ProgressTimer* m_pChanceBar = nullptr;
    eng::MenuItemSprite* m_pGoldOption = nullptr;
    eng::MenuItemSprite* m_pGemOption = nullptr;
    eng::LabelTTF* m_pGoldChance = nullptr;
    eng::LabelTTF* m_pGemChance = nullptr;
    eng::LabelTTF* m_pGoldCost = nullptr;
    eng::LabelTTF* m_pGemCost = nullptr;
    eng::Node* m_pMaterials[kMaterialCount] = {};
    eng::LabelTTF* m_pMaterialOwned[kMaterialCount] = {};
    eng::LabelTTF* m_pMaterialNeed[kMaterialCount] = {};
    eng::MenuItem* m_pChargeButton = nullptr;
    ShortageRoad* m_shop = nullptr;
};
