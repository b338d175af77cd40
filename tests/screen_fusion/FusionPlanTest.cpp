// The plan of a fusion and the attribute rows beside it, on tables of their own.
#include "popups/cards_shop/FusionPlan.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/AttributeGain.h"

#include <gtest/gtest.h>

namespace fusion_test {
namespace {

// Rows and attribute tables share this key scheme: the base plus the level, so 72000302 holds what
// level 2 is about.
constexpr int kBase = 72000300;

// Builds the row of the level a card works towards. The same count goes into each item column, so
// a test that cares about a particular column has to overwrite it afterwards.
XManMixInfo Row(int level, int needExp, int addExp, int gold, int items) {
    XManMixInfo row;
    row.XManIdx = kBase + level;
    row.NeedExp = needExp;
    row.AddExp = addExp;
    row.NeedGold = gold;
    for (int& count : row.ItemNum) {
        count = items;
    }
    return row;
}

class FusionTablesTest : public ::testing::Test {
protected:
    // GGGameData is one shared object that outlives the test, so the three maps are copied before
    // anything is changed. The string map is not cleared, as only a single entry is written into
    // it.
    void SetUp() override {
        GGGameData* data = GGGameData::sharedGameData();
        savedMix = data->m_mapXManMixInfo;
        savedAttributes = data->m_mapHeroSkillInfo;
        savedStrings = data->m_mapStringData;
        data->m_mapXManMixInfo.clear();
        data->m_mapHeroSkillInfo.clear();
        // Level 2 needs 100, 3 needs 200, 4 300, 5 400; each row costs its level in items and 1000 gold.
        for (int level = 1; level <= 5; ++level) {
            // Level 3, for example, gets NeedExp 200, AddExp 30, 3000 gold and 3 in each item
            // column. The row of level 1 needs 0.
            SetRow(Row(level, level == 1 ? 0 : 100 * (level - 1), 10 * level, 1000 * level, level));
        }
        // The name that the attribute texts expect for type 1.
        data->m_mapStringData[34010072].String = "Attack";
    }
    // Puts the copies back whole, which also undoes rows that a test erased or replaced.
    void TearDown() override {
        GGGameData* data = GGGameData::sharedGameData();
        data->m_mapXManMixInfo = savedMix;
        data->m_mapHeroSkillInfo = savedAttributes;
        data->m_mapStringData = savedStrings;
    }
    static void SetRow(const XManMixInfo& row) {
        GGGameData::sharedGameData()->m_mapXManMixInfo[row.XManIdx] = row;
    }
    // The first call for a level creates its table. Later calls change just the given row of it,
    // so a test can turn an empty entry into a filled one halfway through.
    static void SetAttribute(int level, int type, float value, int row = 0) {
        HeroSkillInfo& table = GGGameData::sharedGameData()->m_mapHeroSkillInfo[kBase + level];
        table.XManIdx = kBase + level;
        table.AttributeType[row] = type;
        table.AttributeValue[row] = value;
    }
    // The card carries the bare base as its index and its level separately. The plan has to add
    // the two to find a row.
    static XmanCardInfo Card(int level, int exp) { return XmanCardInfo{1, kBase, level, 0, exp, 0}; }

    std::map<int, XManMixInfo> savedMix;
    std::map<int, HeroSkillInfo> savedAttributes;
    std::map<int, ListStringData> savedStrings;
};

// One card with the experience of each material, and what the plan should say. The three bars are
// percentages of the experience needed for the next level and may exceed 100.
struct PlanCase {
    const char* label;
    int level;
    int exp;
    std::vector<int> materials;
    int planned;
    float start;
    float current;
    float final_;
};

// WithParamInterface adds GetParam() without bringing in a second ::testing::Test, which
// FusionTablesTest already derives from.
class FusionPlanCaseTest : public FusionTablesTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(FusionPlanCaseTest, LevelsAndBarsFollowTheExperienceGathered) {
    const PlanCase& c = GetParam();
    const FusionPlan plan = FusionPlan::Make(Card(c.level, c.exp), c.materials);
    ASSERT_TRUE(plan.IsValid());
    EXPECT_EQ(plan.startLevel, c.level);
    EXPECT_EQ(plan.plannedLevel, c.planned);
    EXPECT_FLOAT_EQ(plan.startPercent, c.start);
    EXPECT_FLOAT_EQ(plan.currentPercent, c.current);
    EXPECT_FLOAT_EQ(plan.finalPercent, c.final_);
}

// The label becomes part of the test's name, so it must be unique and free of spaces. With 76, 101
// beats the 100 needed and the 1 left over is 0.5% of 200. With 150 and 250, 50 is left at level
// 2, then 300 beats 200 and leaves 100 of 300. In the last case the expected 50 equals 200 out of
// level 5's 400, which is what remains of 1000 once 400 is taken twice.
INSTANTIATE_TEST_SUITE_P(
    Plans, FusionPlanCaseTest,
    ::testing::Values(PlanCase{"NoMaterial", 1, 25, {}, 1, 25, 25, 25},
                      // 75 missing: exactly 75 is not enough, 76 is.
                      PlanCase{"ExactlyTheMissingExperienceStays", 1, 25, {75}, 1, 25, 25, 100},
                      PlanCase{"OneMoreRises", 1, 25, {76}, 2, 25, 0, 0.5f},
                      // One material rises one level at most; the rest carries on into level 3's 200.
                      PlanCase{"FarMoreRisesOneLevel", 1, 0, {1000}, 2, 0, 0, 450},
                      PlanCase{"EachMaterialMayRiseOnce", 1, 0, {150, 250}, 3, 0, 0, 100.0f / 3},
                      PlanCase{"NeverAboveFive", 4, 0, {500, 500}, 5, 0, 0, 50}),
    [](const auto& info) { return std::string(info.param.label); });

// The experience runs 10, 105, then 5 + 10 = 15 of level 3's 200. The second material causes the
// rise yet is still charged at level 2's row, as the price is set before the rise.
TEST_F(FusionTablesTest, EveryMaterialCostsTheRowOfTheLevelWorkedTowards) {
    // Two materials towards level 2, the third after the rise towards level 3.
    const FusionPlan plan = FusionPlan::Make(Card(1, 0), {10, 95, 10});
    EXPECT_EQ(plan.plannedLevel, 2);
    EXPECT_EQ(plan.goldTotal, 2000 + 2000 + 3000);
    // Row() filled the columns alike, so the totals agree with each other.
    for (const std::int64_t items : plan.itemTotals) {
        EXPECT_EQ(items, 2 + 2 + 3);
    }
}

// Totals 0 to 2 come from columns 0 to 2, and total 3 comes from column 4. The 40 in column 3 must
// not turn up, and the distinct counts would betray a swapped column. A single material of 1
// experience charges the row exactly once.
TEST_F(FusionTablesTest, TheFusionItemsAreTheFirstThirdAndFifthColumnsButTheFourth) {
    XManMixInfo row = Row(2, 100, 20, 0, 0);
    row.ItemNum[0] = 1;
    row.ItemNum[1] = 2;
    row.ItemNum[2] = 3;
    row.ItemNum[3] = 40;
    row.ItemNum[4] = 5;
    SetRow(row);
    const FusionPlan plan = FusionPlan::Make(Card(1, 0), {1});
    EXPECT_EQ(plan.itemTotals[0], 1);
    EXPECT_EQ(plan.itemTotals[1], 2);
    EXPECT_EQ(plan.itemTotals[2], 3);
    EXPECT_EQ(plan.itemTotals[3], 5);
}

// With a NeedExp of 0 the percentage would be a division by zero. The plan stays valid and reports
// 0, although the card holds 30 experience.
TEST_F(FusionTablesTest, ARowWithoutExperienceShowsEmptyBars) {
    SetRow(Row(2, 0, 20, 1000, 1));
    const FusionPlan plan = FusionPlan::Make(Card(1, 30), {});
    ASSERT_TRUE(plan.IsValid());
    EXPECT_EQ(plan.startPercent, 0);
    EXPECT_EQ(plan.finalPercent, 0);
}

// A card of level 1 works towards row 2, so without that row there is no plan at all.
TEST_F(FusionTablesTest, AMissingRowLeavesNoPlanOrStopsTheRiseThere) {
    GGGameData::sharedGameData()->m_mapXManMixInfo.erase(kBase + 2);
    EXPECT_FALSE(FusionPlan::Make(Card(1, 0), {500}).IsValid());

    // Rising into level 3 would leave no row to work towards.
    GGGameData::sharedGameData()->m_mapXManMixInfo.erase(kBase + 4);
    // Row 3 is still there and 500 beats its 200, but level 3 would need the erased row 4. The
    // card therefore stays at level 2 while the plan remains usable.
    const FusionPlan stalled = FusionPlan::Make(Card(2, 0), {500, 500});
    ASSERT_TRUE(stalled.IsValid());
    EXPECT_EQ(stalled.plannedLevel, 2);
}

// The text is the value at the current level followed by the signed difference to the planned one:
// 15 to 17.5 gives +2.5, and planning downwards from 17.5 to 12 gives -5.5. With no difference the
// bracket is dropped but the space before it stays.
TEST_F(FusionTablesTest, AttributeTextsDropEveryWholeNumbersDecimal) {
    SetAttribute(1, 1, 10);
    SetAttribute(2, 1, 12);
    SetAttribute(3, 1, 15);
    SetAttribute(4, 1, 17.5f);
    SetAttribute(5, 1, 20);
    const struct {
        int level;
        int planned;
        const char* text;
    } cases[] = {{2, 3, "Attack 12 (+3)"},
                 {3, 4, "Attack 15 (+2.5)"},
                 {4, 2, "Attack 17.5 (-5.5)"},
                 {2, 2, "Attack 12 "}};
    for (const auto& c : cases) {
        const auto gain = AttributeGain::Of(kBase, c.level, c.planned, 0);
        ASSERT_TRUE(gain.has_value());
        EXPECT_TRUE(gain->shown);
        EXPECT_EQ(gain->text, c.text);
    }
    // The value at level 5 is the full gauge, here 20: 12 of it is 60% and the planned 15 is 75%.
    const auto gain = AttributeGain::Of(kBase, 2, 3, 0);
    EXPECT_FLOAT_EQ(gain->normalPercent, 60);
    EXPECT_FLOAT_EQ(gain->redPercent, 75);
}

// For types 5 and 14 a smaller value is the better one, so the gauge shows how much of the level 1
// value is gone: (10 - 8) / 10 is 20% and (10 - 5) / 10 is 50%. The level 5 value of 1 does not
// enter into it. A level 1 value of 0 would be a zero divisor and has to give 0.
TEST_F(FusionTablesTest, ShrinkingAttributesAreMeasuredFromTheirLevelOneValue) {
    for (const int type : {5, 14}) {
        SetAttribute(1, type, 10);
        SetAttribute(2, type, 8);
        SetAttribute(3, type, 5);
        SetAttribute(5, type, 1);
        const auto gain = AttributeGain::Of(kBase, 2, 3, 0);
        ASSERT_TRUE(gain.has_value());
        EXPECT_FLOAT_EQ(gain->normalPercent, 20) << type;
        EXPECT_FLOAT_EQ(gain->redPercent, 50) << type;
        SetAttribute(1, type, 0);
        EXPECT_EQ(AttributeGain::Of(kBase, 2, 3, 0)->normalPercent, 0) << "a level-1 value of 0";
    }
}

// Two outcomes must be kept apart. Type 0 gives a result whose shown is false, which hides the
// row, while a missing table gives no result at all, so that the caller leaves the row as it is.
TEST_F(FusionTablesTest, EmptyEntriesHideAndMissingTablesLeaveTheRowAlone) {
    SetAttribute(1, 0, 0);
    SetAttribute(2, 0, 0);
    const auto hidden = AttributeGain::Of(kBase, 1, 2, 0);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_FALSE(hidden->shown);
    EXPECT_EQ(hidden->normalPercent, 0);
    EXPECT_FALSE(AttributeGain::Of(kBase, 1, 3, 0).has_value()) << "no table of level 3";

    // Levels 1 and 3 now hold a real attribute, but no table of level 5 exists to measure against.
    // The text is still shown and the gauge reads 0.
    SetAttribute(3, 1, 4);
    SetAttribute(1, 1, 2);
    const auto noTop = AttributeGain::Of(kBase, 1, 3, 0);
    ASSERT_TRUE(noTop.has_value()) << "without level 5 the gauges stay empty";
    EXPECT_TRUE(noTop->shown);
    EXPECT_EQ(noTop->redPercent, 0);
}

} // namespace
} // namespace fusion_test
