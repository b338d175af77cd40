/*
 * Works out one attribute row of the fusion screen from the attribute tables of the current and
 * the planned level. Tables are found by base plus level, so base 100 at level 3 reads table 103.
 * The row's text comes from the difference of the two values; its gauges compare both values with
 * a reference level, which is the top level for growing attributes and level 1 for shrinking ones.
 */
#include "popups/cards_shop/AttributeGain.h"

#include "app/GGCommonUtil.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/FusionPlan.h"

#include <cstdio>

namespace {

// Attribute types whose gauges show how far the value has fallen below its level-1 value.
constexpr int kShrinkingTypes[] = {5, 14};

bool Shrinks(int type) {
    for (const int shrinking : kShrinkingTypes) {
        if (type == shrinking) {
            return true;
        }
    }
    return false;
}

const HeroSkillInfo* Table(int xmanIndex) {
    const HeroSkillInfo* table = GGGameData::sharedGameData()->GetSkillAttr(xmanIndex);
    if (!table) {
        GGCommonUtil::LOG("CardUpgradePopup: no attribute table %d", xmanIndex);
    }
    return table;
}

std::string Describe(const char* name, float current, float diff) {
    char text[160];
    if (diff > 0) {
        std::snprintf(text, sizeof text, "%s %.1f (+%.1f)", name, current, diff);
    } else if (diff < 0) {
        // The format has no sign of its own, since a negative number already prints its minus.
        std::snprintf(text, sizeof text, "%s %.1f (%.1f)", name, current, diff);
    } else {
        std::snprintf(text, sizeof text, "%s %.1f ", name, current);
    }
    std::string shown = text;
    // "12.0 (+3.0)" becomes "12 (+3)", while "12.5" stays. The search goes on from the place of
    // the last cut.
    for (std::size_t at = shown.find(".0"); at != std::string::npos; at = shown.find(".0", at)) {
        shown.erase(at, 2);
    }
    return shown;
}

} // namespace

std::optional<AttributeGain> AttributeGain::Of(int base, int level, int plannedLevel, int row) {
    const HeroSkillInfo* now = Table(base + level);
    const HeroSkillInfo* planned = Table(base + plannedLevel);
    if (!now || !planned || row < 0 || row >= kRows) {
        return std::nullopt;
    }
    AttributeGain gain;
    const int type = now->AttributeType[row];
    if (type < 1) {
        return gain;
    }
    const float current = now->AttributeValue[row];
    const float next = planned->AttributeValue[row];
    const char* name = GGGameData::sharedGameData()->GetSkillAttrString(type);
    gain.shown = true;
    gain.text = Describe(name ? name : "", current, next - current);
    if (Shrinks(type)) {
        // If the reference table is missing, here or in the branch below, the row is still shown
        // with its text and both gauges stay 0.
        if (const HeroSkillInfo* first = Table(base + 1)) {
            const float start = first->AttributeValue[row];
            // With 10 at level 1, 8 now and 6 planned, the gauges get 2 of 10 and 4 of 10: the
            // fall, not the value itself.
            gain.normalPercent = FusionPlan::Percent(start - current, start);
            gain.redPercent = FusionPlan::Percent(start - next, start);
        }
    } else if (const HeroSkillInfo* top = Table(base + FusionPlan::kMaxLevel)) {
        gain.normalPercent = FusionPlan::Percent(current, top->AttributeValue[row]);
        gain.redPercent = FusionPlan::Percent(next, top->AttributeValue[row]);
    }
    return gain;
}
