/*
 * Simulates a fusion material by material on the fusion table, without changing the target card.
 * Make walks the materials once, charging each at the current row and moving on to the next row
 * when the target rises, so the order of the materials affects both the costs and the levels.
 */
#include "popups/cards_shop/FusionPlan.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"

#include <algorithm>

namespace {

// The items' columns of the fusion row: ItemNum01, 02, 03 and 05.
constexpr int kItemColumn[FusionPlan::kItemKinds] = {0, 1, 2, 4};

} // namespace

const XManMixInfo* FusionPlan::Row(int base, int level) {
    const XManMixInfo* row = GGGameData::sharedGameData()->GetXManMixInfo(base, level);
    if (!row) {
        GGCommonUtil::LOG("CardUpgradePopup: no fusion row for X-Man %d at level %d", base, level);
    }
    return row;
}

float FusionPlan::Percent(double part, double whole) {
    return whole == 0 ? 0.0f : static_cast<float>(part / whole * 100.0);
}

FusionPlan FusionPlan::Make(const XmanCardInfo& target, const std::vector<int>& materialExp) {
    FusionPlan plan;
    // Set before the row is looked up, so even an invalid plan carries the target's own level in
    // both fields.
    plan.startLevel = plan.plannedLevel = target.XManLevel;
    int rowLevel = std::min(target.XManLevel + 1, kMaxLevel);
    const XManMixInfo* row = Row(target.XManBaseIdx, rowLevel);
    if (!row) {
        return plan;
    }
    plan.m_valid = true;
    std::int64_t have = target.XManExp;
    std::int64_t missing = row->NeedExp - have;
    plan.startPercent = Percent(static_cast<double>(have), row->NeedExp);
    std::int64_t gathered = 0;
    bool stalled = false;
    for (const int exp : materialExp) {
        for (int item = 0; item < kItemKinds; ++item) {
            plan.itemTotals[item] += row->ItemNum[kItemColumn[item]];
        }
        plan.goldTotal += row->NeedGold;
        gathered += exp;
        // With 30 of 100 experience 70 are missing: materials of 50 and 50 gather 100, rise one
        // level and carry 30 over. Exactly 70 would not rise.
        if (gathered <= missing || stalled) {
            continue;
        }
        const int nextLevel = std::min(rowLevel + 1, kMaxLevel);
        const XManMixInfo* next = nextLevel == rowLevel ? row : Row(target.XManBaseIdx, nextLevel);
        if (!next) {
            // The row stays as it is and later materials still pay by it; the flag also keeps the
            // missing row from being looked up and logged again.
            stalled = true;
            continue;
        }
        plan.plannedLevel = std::min(plan.plannedLevel + 1, kMaxLevel);
        rowLevel = nextLevel;
        row = next;
        gathered -= missing;
        missing = row->NeedExp;
        have = 0;
    }
    plan.currentPercent = Percent(static_cast<double>(have), row->NeedExp);
    plan.finalPercent = Percent(static_cast<double>(gathered + have), row->NeedExp);
    return plan;
}
