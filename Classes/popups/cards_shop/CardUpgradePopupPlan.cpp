// What the player owns, and the planned fusion beside it.
#include "popups/cards_shop/CardUpgradePopup.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "nodes/Layer.h"
#include "popups/cards_shop/AttributeGain.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kLevelTexts = 40030026;
constexpr float kStripPitch = 76;
constexpr float kStripHeight = 200;
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kRed{255, 0, 0};

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

void SetText(eng::LabelTTF* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

// Sets the colour on every call, so a label that was red turns white again once the cost is
// covered.
void SetCost(eng::LabelTTF* label, const std::string& text, bool short_) {
    if (label) {
        label->setString(text);
        label->setColor(short_ ? kRed : kWhite);
    }
}

void SetPercent(eng::ProgressTimer* bar, float percent) {
    if (bar) {
        bar->setPercentage(percent);
    }
}

void SetVisible(eng::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

// Caches the item counts in m_ownedItems, which ShowPlan and upgradeCallBack compare with the
// costs, so it must run again whenever the account's items change. Gold is only displayed here;
// both methods read it from the account.
void CardUpgradePopup::RefreshResource() {
    GGGameData* data = GGGameData::sharedGameData();
    for (int item = 0; item < FusionPlan::kItemKinds; ++item) {
        const ItemInfo* owned = data->GetItemInfoByItemIndex(FusionPlan::kItemIndex[item]);
        // An item the account has no entry for counts as zero.
        m_ownedItems[item] = owned ? owned->ItemNum : 0;
        SetText(m_ownedItemLabels[item], std::to_string(m_ownedItems[item]));
    }
    SetText(m_ownedGoldLabel, GGCommonUtil::AddComma(Account().Gold));
    char count[32];
    // Counts the faces in the grid, so RefreshInventory calls this after filling it. Seven cards
    // appear as 07.
    std::snprintf(count, sizeof count, "[ %02d / %d ]", static_cast<int>(m_inventory.size()),
                  kInventorySlots);
    SetText(m_inventoryCountLabel, count);
}

// The one place where m_plan is worked out. Each change of target or materials in the choice ends
// here, so the costs, bars and limits follow the current choice. Starting from an empty plan means
// that a missing target leaves nothing of the last one.
void CardUpgradePopup::RefreshTargetInfo() {
    const XmanCardInfo* target =
        m_target ? GGGameData::sharedGameData()->GetAccountXmanCardInfo(*m_target) : nullptr;
    m_plan = FusionPlan();
    SetVisible(m_targetHint, !target);
    if (target) {
        const std::size_t materials = m_materials.size();
        if (m_materialContainer) {
            // Widens the scrolled strip with its cards: three materials give 76 * 3 + 5 = 233.
            m_materialContainer->setContentSize(
                eng::Size(kStripPitch * static_cast<float>(materials) + 5, kStripHeight));
        }
        SetVisible(m_materialHint, materials == 0);
        std::vector<int> exps;
        for (const CardItem& material : m_materials) {
            exps.push_back(material.addExp);
        }
        m_plan = FusionPlan::Make(*target, exps);
    } else {
        SetVisible(m_materialHint, true);
    }
    // Without its fusion row the target shows no plan (the row's absence is logged).
    if (m_plan.IsValid()) {
        ShowPlan(*target);
    } else {
        ShowNoPlan();
    }
    char count[32];
    std::snprintf(count, sizeof count, "[ %02d / %d] ", static_cast<int>(m_materials.size()), kMaxMaterials);
    SetText(m_materialCountLabel, count);
}

// Puts every part that ShowPlan fills back to zero or hides it, so no value of an earlier target
// stays on the screen.
void CardUpgradePopup::ShowNoPlan() {
    for (eng::LabelTTF* label : m_itemCostLabels) {
        SetCost(label, "0", false);
    }
    SetCost(m_goldCostLabel, "0", false);
    for (int row = 0; row < kRows; ++row) {
        SetVisible(m_attributeLabels[row], false);
        SetPercent(m_attributeGauges[row], 0);
        SetPercent(m_attributeRedGauges[row], 0);
    }
    SetPercent(m_currentBar, 0);
    SetPercent(m_plannedBar, 0);
    SetVisible(m_levelLabel, false);
}

// Shows m_plan as it stands and computes no costs itself, so RefreshTargetInfo has to set the plan
// first.
void CardUpgradePopup::ShowPlan(const XmanCardInfo& target) {
    // Costs turn red only once a material is chosen; a target alone doesn't warn of a shortage.
    const bool withMaterials = !m_materials.empty();
    for (int item = 0; item < FusionPlan::kItemKinds; ++item) {
        const std::int64_t total = m_plan.itemTotals[item];
        SetCost(m_itemCostLabels[item], std::to_string(total), withMaterials && total > m_ownedItems[item]);
    }
    SetCost(m_goldCostLabel, GGCommonUtil::AddComma(static_cast<double>(m_plan.goldTotal)),
            withMaterials && m_plan.goldTotal > Account().Gold);
    for (int row = 0; row < kRows; ++row) {
        const auto gain = AttributeGain::Of(target.XManBaseIdx, target.XManLevel, m_plan.plannedLevel, row);
        // A row without a result is left as it is, and the other rows are still updated.
        if (!gain) {
            continue;
        }
        SetVisible(m_attributeLabels[row], gain->shown);
        if (gain->shown) {
            SetText(m_attributeLabels[row], gain->text);
        }
        SetPercent(m_attributeGauges[row], gain->normalPercent);
        SetPercent(m_attributeRedGauges[row], gain->redPercent);
    }
    // The two bars show the target before and after the fusion: this one the present experience,
    // m_plannedBar the percentage reached at the planned level.
    SetPercent(m_currentBar, m_plan.currentPercent);
    SetVisible(m_plannedBar, true);
    SetPercent(m_plannedBar, m_plan.finalPercent);
    SetVisible(m_levelLabel, true);
    // A target at the top level keeps the level its last plan showed.
    if (target.XManLevel < FusionPlan::kMaxLevel) {
        // The texts are consecutive, so planned level 3 reads string 40030029.
        SetText(m_levelLabel, GGGameData::sharedGameData()->GetStringData(kLevelTexts + m_plan.plannedLevel));
    }
}
