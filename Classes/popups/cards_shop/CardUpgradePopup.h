#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "base/RefPtr.h"
#include "popups/cards_shop/CardItem.h"
#include "popups/cards_shop/FusionPlan.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class Layer;
class MenuItem;
class Node;
class ProgressTimer;
class Sprite;
} // namespace eng
class GGScrollView;
class ScrollMenu;
class ShortageRoad;
struct XmanCardInfo;

// The hero-card fusion popup (tag 117). The player chooses one owned card below level 5 as the target
// and up to twenty other cards as materials; the screen plans the fusion (FusionPlan: levels, the gold
// and fusion items it costs, the experience bars, the attribute gains) and the fuse button sends
// mix_xmancard.do, whose reply sets the target's level and experience and takes the materials away,
// played as the materials flying into the target and the bar filling. The card-pack button buys a pack
// (buy_xmancard.do) through the purchase confirmation, revealed through the shop's reveal (tag 119).
// Too little gold or too few gems lead to the shortage popup and on to the shop.
//
// Opening: create(0), setPosition (it slides in from the left to the centre whatever the point),
// SetParentType(scene, 1), SetEnableParentTouch(false), SetEnableDimLayer(true), add at z-order 63.
// While a request is out or the fusion plays, the popup takes no touch and does not close. Closing clears
// the top bar's card badge; leaving the stage clears the new flag of every owned card.
class CardUpgradePopup : public BasePopup, public PopupDelegate {
public:
    // What a card face is, and the mark an inventory card carries.
    enum kCardType {
        kCardTypeMaterial = 0,  // a material's face; as a mark, the check mark
        kCardTypeInventory = 1, // an inventory face; as a mark, none
        kCardTypeTarget = 2,    // the target's face; as a mark, the select frame
    };

    static constexpr int kMaxMaterials = 20;
    static constexpr int kInventorySlots = 60;
    static constexpr int kTagInventoryView = 103;
    static constexpr int kTagMaterialView = 104;
    static constexpr int kTagMaterialConfirmation = 118;
    static constexpr int kTagCardReveal = 119;
    // Children of a card face.
    static constexpr int kTagCardFrame = 100;
    static constexpr int kTagCardGauge = 101;
    static constexpr int kTagCardMark = 102;
    static constexpr int kTagNewMarker = 105;
    static constexpr int kTagGainEffect = 107;
    static constexpr int kTagSpeedEffect = 108;
    static constexpr int kTagBlinkEffect = 109;

    // The argument is not used. Null when the popup cannot be built.
    static CardUpgradePopup* create(int selected);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(int selected);

    using BasePopup::setPosition;
    // Ignores the point: the frame slides in from the left edge to the centre.
    void setPosition(const eng::Vec2& position) override;
    // The popup's menu, both card lists and their scroll views; off whatever is asked while a request is
    // out or the fusion plays.
    void SetMenuActive(bool active) override;
    // A close that goes through clears the top bar's card badge.
    void ClosePopup(eng::Ref* sender) override;
    void onExit() override;

    // The answers of the purchase confirmation (110), the shortage popup (112), the material
    // confirmation (118), the reveal (119) and the shop (103, YES or close).
    void DelegateClosePopup(eng::Ref* sender) override;
    void DelegateClosePopupWithYES(eng::Ref* sender) override;

    // Cards: an inventory card, the target's face, a material's face in the strip.
    void SelectInvCardCallBack(eng::Ref* sender);
    void removeTargetCallBack(eng::Ref* sender);
    void removeCostCardCallBack(eng::Ref* sender);
    // Buttons.
    void pickExtraCardCallBack(eng::Ref* sender);
    void upgradeCallBack(eng::Ref* sender);
    void sortCallBack(eng::Ref* sender);

    void Request_MixManCard();
    void Response_MixXManCard(eng::HttpClient* sender, eng::HttpResponse* response);
    // The card-pack confirmation's YES.
    void RequestContents();
    void Request_BuyXManCard();
    void Response_BuyXManCard(eng::HttpClient* sender, eng::HttpResponse* response);
    // Empties the current experience bar.
    void onResetGauge();

    const std::vector<CardItem>& GetInventory() const { return m_inventory; }
    const std::vector<CardItem>& GetMaterials() const { return m_materials; }
    // The target's card number; empty while none is chosen.
    const std::optional<int>& GetTarget() const { return m_target; }
    eng::MenuItem* GetTargetCard() const { return m_targetCard; }
    const FusionPlan& GetPlan() const { return m_plan; }
    bool IsSortDescending() const { return m_sortDescending; }
    // The fusion's animation is playing.
    bool IsPlaying() const { return m_playing; }
    eng::MenuItem* GetCloseButton() const { return m_closeButton; }
    eng::MenuItem* GetCardPackButton() const { return m_cardPackButton; }
    eng::MenuItem* GetFuseButton() const { return m_fuseButton; }
    // Sort A shows while the order is ascending, sort B while it is descending.
    eng::MenuItem* GetSortButton(bool ascending) const { return ascending ? m_sortUp : m_sortDown; }
    GGScrollView* GetInventoryView() const { return m_inventoryView; }
    GGScrollView* GetMaterialView() const { return m_materialView; }
    eng::LabelTTF* GetItemCostLabel(int item) const { return m_itemCostLabels[item]; }
    eng::LabelTTF* GetOwnedItemLabel(int item) const { return m_ownedItemLabels[item]; }
    eng::LabelTTF* GetGoldCostLabel() const { return m_goldCostLabel; }
    eng::LabelTTF* GetOwnedGoldLabel() const { return m_ownedGoldLabel; }
    eng::LabelTTF* GetLevelLabel() const { return m_levelLabel; }
    eng::LabelTTF* GetMaterialCountLabel() const { return m_materialCountLabel; }
    eng::LabelTTF* GetInventoryCountLabel() const { return m_inventoryCountLabel; }
    eng::LabelTTF* GetAttributeLabel(int row) const { return m_attributeLabels[row]; }
    eng::ProgressTimer* GetAttributeGauge(int row, bool red) const {
        return red ? m_attributeRedGauges[row] : m_attributeGauges[row];
    }
    eng::ProgressTimer* GetCurrentBar() const { return m_currentBar; }
    eng::ProgressTimer* GetPlannedBar() const { return m_plannedBar; }
    eng::Sprite* GetTargetHint() const { return m_targetHint; }
    eng::Sprite* GetMaterialHint() const { return m_materialHint; }

    std::string describe() const override { return "CardUpgradePopup"; }

private:
    static constexpr int kRows = 4;

    // Building.
    void AddButtons();
    void AddLabels();
    void AddBars();
    void AddInventory();
    void AddMaterialStrip();
    void AddHints();
    // The face of a card of that kind, carrying the mark (inventory cards); null when its frame is missing.
    eng::MenuItem* CreateCard(kCardType kind, const XmanCardInfo& card, kCardType mark, bool showNew);
    // The check mark (material) or the select frame (target) on an inventory face.
    static eng::Sprite* AddMark(eng::Node* face, kCardType mark);
    static void ClearNew(eng::Node* face, XmanCardInfo& card);

    // The inventory, rebuilt from the account; `keep` keeps the target and the materials chosen.
    void RefreshInventory(bool keep);
    void SortInventory();
    void RefreshResource();
    void RefreshTargetInfo();
    void ShowNoPlan();
    void ShowPlan(const XmanCardInfo& target);

    // Choosing.
    const CardItem* InventoryItemOf(eng::Ref* sender) const;
    void ChooseTarget(eng::MenuItem* face, XmanCardInfo& card);
    void TakeMaterial(eng::MenuItem* face, XmanCardInfo& card);
    bool IsCostCard(int dbIdx) const;
    void RemoveCostCard(int dbIdx);
    void RemoveAllCostCard();
    void DropTarget();

    // A message box on the popup that answers it, tagged unless `tag` is -1.
    void OpenMessage(int stringId, int tag);
    // The child of this popup on the way up from the sender.
    eng::Node* AnsweringChild(eng::Ref* sender) const;
    void Answer(eng::Ref* sender, bool yes);
    // The menus back once nothing is open on the popup.
    void Reactivate();
    // The top bar's money, and the ready scene's X-Man page when it runs.
    static void RefreshScene();
    static void CountXmen();

    // The fusion's animation.
    void StartUpgradeEffect();
    void Update_HalfSec(float dt);
    void TakeNextMaterial();
    void FillExperience();
    void DismissCurCard();
    void onScale();
    void onFinishScale();
    void onFinishAnim();
    void EndUpgradeEffect();
    void OnUpdate(float dt);

    std::vector<CardItem> m_inventory;
    std::vector<CardItem> m_materials;
    // Material faces taken out of the strip by the animation.
    std::vector<eng::RefPtr<eng::Node>> m_consumed;
    std::optional<int> m_target;
    eng::MenuItem* m_targetCard = nullptr;
    eng::Sprite* m_targetBlink = nullptr;
    eng::Sprite* m_selectFrame = nullptr;
    bool m_sortDescending = true;
    FusionPlan m_plan;
    int m_ownedItems[FusionPlan::kItemKinds] = {};
    // From the fusion reply to the end of its animation.
    bool m_playing = false;
    bool m_consuming = false;
    bool m_expPhase = false;
    ShortageRoad* m_shortage = nullptr;

    eng::MenuItem* m_closeButton = nullptr;
    eng::MenuItem* m_cardPackButton = nullptr;
    eng::MenuItem* m_fuseButton = nullptr;
    eng::MenuItem* m_sortUp = nullptr;
    eng::MenuItem* m_sortDown = nullptr;
    eng::Layer* m_inventoryContainer = nullptr;
    ScrollMenu* m_inventoryMenu = nullptr;
    GGScrollView* m_inventoryView = nullptr;
    eng::Layer* m_materialContainer = nullptr;
    ScrollMenu* m_materialMenu = nullptr;
    GGScrollView* m_materialView = nullptr;
    eng::Sprite* m_targetHint = nullptr;
    eng::Sprite* m_materialHint = nullptr;
    eng::LabelTTF* m_itemCostLabels[FusionPlan::kItemKinds] = {};
    eng::LabelTTF* m_ownedItemLabels[FusionPlan::kItemKinds] = {};
    eng::LabelTTF* m_goldCostLabel = nullptr;
    eng::LabelTTF* m_ownedGoldLabel = nullptr;
    eng::LabelTTF* m_levelLabel = nullptr;
    eng::LabelTTF* m_materialCountLabel = nullptr;
    eng::LabelTTF* m_inventoryCountLabel = nullptr;
    eng::LabelTTF* m_attributeLabels[kRows] = {};
    eng::ProgressTimer* m_attributeGauges[kRows] = {};
    eng::ProgressTimer* m_attributeRedGauges[kRows] = {};
    eng::ProgressTimer* m_currentBar = nullptr;
    eng::ProgressTimer* m_plannedBar = nullptr;
};
