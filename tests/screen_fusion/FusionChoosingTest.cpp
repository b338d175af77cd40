// The inventory, the choice of target and materials, and the plan the screen shows for them.
#include "FusionTest.h"

#include "app/GGScrollView.h"
#include "base/Log.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"

#include <algorithm>

namespace fusion_test {
namespace {

// The helpers turn what the screen shows into plain lists of card numbers, so a test can compare a
// whole order at once. The inventory's order is read from where the cards stand, the materials'
// from the order of the screen's own list.
class FusionChoosingTest : public FusionTest {
protected:
    // Reads the order as a player sees it, row by row from the top and left to right, so it tests
    // the layout and not merely the order in which the screen stores its cards.
    std::vector<int> InventoryOrder() const {
        std::vector<int> order;
        // Sorting works on a copy, which leaves the screen's own list untouched.
        std::vector<CardItem> cards = Fusion()->GetInventory();
        std::sort(cards.begin(), cards.end(), [](const CardItem& a, const CardItem& b) {
            const eng::Vec2 p = a.node->getPosition();
            const eng::Vec2 q = b.node->getPosition();
            // The y axis points up, so the larger y comes first. The comparison is exact because a
            // tolerance could break the consistent ordering std::sort requires; cards of one row
            // must therefore share the very same y.
            return p.y != q.y ? p.y > q.y : p.x < q.x;
        });
        for (const CardItem& card : cards) {
            order.push_back(card.DBIdx);
        }
        return order;
    }
    // No sorting here: the list itself must keep the order in which the materials were chosen.
    std::vector<int> MaterialOrder() const {
        std::vector<int> order;
        for (const CardItem& card : Fusion()->GetMaterials()) {
            order.push_back(card.DBIdx);
        }
        return order;
    }
};

TEST_F(FusionChoosingTest, TheInventoryShowsEveryCardHighestFirstAndTheSortButtonTurnsIt) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 1);
    EXPECT_EQ(fusion->GetFrame()->getPosition(), eng::Vec2(480, 320)) << "slid in";
    EXPECT_EQ(fusion->GetInventoryCountLabel()->getString(), "[ 05 / 60 ]");
    EXPECT_EQ(fusion->GetOwnedGoldLabel()->getString(), "12,500");
    EXPECT_EQ(fusion->GetOwnedItemLabel(0)->getString(), "10");
    EXPECT_EQ(fusion->GetOwnedItemLabel(2)->getString(), "1");
    EXPECT_EQ(fusion->GetOwnedItemLabel(3)->getString(), "0");
    // The text is compared whole, so the uneven spacing and the trailing blank are part of the
    // expectation.
    EXPECT_EQ(fusion->GetMaterialCountLabel()->getString(), "[ 00 / 20] ");
    EXPECT_TRUE(fusion->GetTargetHint()->isVisible());
    EXPECT_FALSE(fusion->GetLevelLabel()->isVisible());
    // Level first, then slot, then experience (1005 has more than 1002 but a later slot).
    EXPECT_EQ(InventoryOrder(), (std::vector<int>{1004, 1001, 1003, 1002, 1005}));

    // The two sort buttons take turns: the one for false is shown while the order is descending,
    // and tapping it hides it and shows the other.
    tap(fusion->GetSortButton(false));
    EXPECT_FALSE(fusion->IsSortDescending());
    EXPECT_TRUE(fusion->GetSortButton(true)->isVisible());
    EXPECT_FALSE(fusion->GetSortButton(false)->isVisible());
    // This is not the first order reversed. Only the level turns round; 1002 and 1005 have the
    // same level, so they stay in slot order both ways.
    EXPECT_EQ(InventoryOrder(), (std::vector<int>{1002, 1005, 1003, 1001, 1004}));
    tap(fusion->GetSortButton(true));
    EXPECT_TRUE(fusion->IsSortDescending());
    EXPECT_EQ(InventoryOrder(), (std::vector<int>{1004, 1001, 1003, 1002, 1005}));
}

TEST_F(FusionChoosingTest, ATopLevelCardIsNoTargetAndALowerOneShowsItsPlan) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    // Card 1004 is already at the top level, so the tap must leave the screen without a target.
    TapCard(1004);
    EXPECT_FALSE(fusion->GetTarget().has_value());
    EXPECT_EQ(fusion->GetTargetCard(), nullptr);

    TapCard(1001);
    ASSERT_EQ(fusion->GetTarget(), std::optional<int>(1001));
    ASSERT_NE(fusion->GetTargetCard(), nullptr);
    EXPECT_FALSE(fusion->GetTargetHint()->isVisible());
    EXPECT_TRUE(fusion->GetMaterialHint()->isVisible());
    EXPECT_TRUE(fusion->GetLevelLabel()->isVisible());
    EXPECT_EQ(fusion->GetLevelLabel()->getString(), "Lv.3");
    // 40 of the 400 that level 4 takes.
    EXPECT_FLOAT_EQ(fusion->GetCurrentBar()->getPercentage(), 10);
    EXPECT_TRUE(showsText(fusion, "Attack 16 "));
    EXPECT_FALSE(fusion->GetAttributeLabel(2)->isVisible()) << "an empty entry";
    // The gauge shows the attack of 16 as a share of 22, about 72.7 percent. The false asks for
    // the gauge of the current value, the true used in the next test for the planned one.
    EXPECT_FLOAT_EQ(fusion->GetAttributeGauge(0, false)->getPercentage(), 16.0f / 22.0f * 100.0f);
    // No road empties the bar by itself.
    fusion->onResetGauge();
    EXPECT_EQ(fusion->GetCurrentBar()->getPercentage(), 0);
}

TEST_F(FusionChoosingTest, MaterialsAddTheirCostsAndTheirExperienceToThePlan) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    // The target has 5 experience and the two materials give 100 together, so the planned bar
    // stands at 105 of 200, which is 52.5 percent.
    Choose(1002, {1001, 1003});
    EXPECT_EQ(MaterialOrder(), (std::vector<int>{1001, 1003}));
    EXPECT_FALSE(fusion->GetMaterialHint()->isVisible());
    EXPECT_EQ(fusion->GetMaterialCountLabel()->getString(), "[ 02 / 20] ");
    // Towards level 2: 2000 gold and two of each item a material.
    EXPECT_EQ(fusion->GetGoldCostLabel()->getString(), "4,000");
    EXPECT_EQ(fusion->GetItemCostLabel(0)->getString(), "4");
    EXPECT_EQ(fusion->GetItemCostLabel(1)->getString(), "4");
    EXPECT_EQ(fusion->GetItemCostLabel(2)->getString(), "0");
    EXPECT_EQ(fusion->GetItemCostLabel(0)->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(fusion->GetLevelLabel()->getString(), "Lv.1") << "5 + 100 of 200";
    EXPECT_FLOAT_EQ(fusion->GetPlannedBar()->getPercentage(), 52.5f);

    // A third material carries the plan into level 2, but the price per material stays that of the
    // first step: 3 x 2000 = 6,000 gold. The planned gauge counts the gain in, (11 + 3) / 23,
    // about 60.9 percent.
    TapCard(1004);
    EXPECT_EQ(fusion->GetLevelLabel()->getString(), "Lv.2") << "200 passes the 195 missing";
    EXPECT_EQ(fusion->GetGoldCostLabel()->getString(), "6,000");
    EXPECT_TRUE(showsText(fusion, "Attack 11 (+3)"));
    EXPECT_TRUE(showsText(fusion, "Defence 5.5 (+2.5)"));
    EXPECT_FLOAT_EQ(fusion->GetAttributeGauge(0, true)->getPercentage(), 14.0f / 23.0f * 100.0f);
}

TEST_F(FusionChoosingTest, CostsAboveWhatIsOwnedTurnRed) {
    // Two materials cost 4 of each of the first two items and 4,000 gold. Three of the second item
    // and 3,000 gold are both too few, while the 10 owned of the first item cover its 4, so that
    // label stays white.
    account().ItemInfoMap[54010002].ItemNum = 3;
    account().Gold = 3000;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1001, 1003});
    EXPECT_EQ(fusion->GetItemCostLabel(0)->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(fusion->GetItemCostLabel(1)->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(fusion->GetGoldCostLabel()->getColor(), (eng::Color3B{255, 0, 0}));
}

TEST_F(FusionChoosingTest, TappingAMaterialAgainOrInTheStripTakesItOutAndClosesTheGap) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1001, 1003, 1005});
    ASSERT_EQ(MaterialOrder(), (std::vector<int>{1001, 1003}))
        << "1005's X-Man has no fusion row, so it gives nothing as a material";
    TapCard(1004);
    ASSERT_EQ(MaterialOrder(), (std::vector<int>{1001, 1003, 1004}));
    // The position is kept as a number, because the node standing there is about to leave the
    // strip. After 1003 is taken out, 1004 must move from the third place to exactly this one.
    const float second = fusion->GetMaterials()[1].node->getPositionX();

    TapCard(1003);
    EXPECT_EQ(MaterialOrder(), (std::vector<int>{1001, 1004}));
    EXPECT_EQ(fusion->GetMaterials()[1].node->getPositionX(), second);
    // The second way to remove a material: through its face in the strip instead of its card in
    // the inventory.
    TapMaterial(1001);
    EXPECT_EQ(MaterialOrder(), (std::vector<int>{1004}));
    EXPECT_EQ(fusion->GetMaterialCountLabel()->getString(), "[ 01 / 20] ");

    // Without a target the materials have nothing to be added to, so the remaining 1004 goes too
    // and the cost returns to 0.
    TapCard(1002);
    EXPECT_FALSE(fusion->GetTarget().has_value()) << "the target's own card drops it";
    EXPECT_TRUE(fusion->GetMaterials().empty());
    EXPECT_TRUE(fusion->GetTargetHint()->isVisible());
    EXPECT_EQ(fusion->GetGoldCostLabel()->getString(), "0");
}

TEST_F(FusionChoosingTest, TheTargetsFaceDropsTheTargetAndEveryMaterial) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1001, {1002, 1003});
    // The target's face exists only while there is a target, so the pointer is fetched just for
    // this tap and must be null afterwards.
    tap(fusion->GetTargetCard());
    EXPECT_FALSE(fusion->GetTarget().has_value());
    EXPECT_EQ(fusion->GetTargetCard(), nullptr);
    EXPECT_TRUE(fusion->GetMaterials().empty());
    // The check marks sit on the inventory's cards, apart from the strip, so emptying the
    // materials has to clear them as well.
    for (const CardItem& card : fusion->GetInventory()) {
        EXPECT_EQ(card.node->getChildByTag(CardUpgradePopup::kTagCardMark), nullptr) << card.DBIdx;
    }
}

TEST_F(FusionChoosingTest, NoMaterialIsTakenOnceThePlanReachesTheTopLevel) {
    // 1001 at level 3 needs 360 more for level 4 and then 500 for level 5.
    auto& cards = account().XmanCardInfoMap;
    for (int number = 2001; number <= 2003; ++number) {
        cards[number] = XmanCardInfo{number, 72000200, 5, 0, 0, 0};
    }
    // A card's row is found under its X-Man number plus its level, 72000200 + 5. With 600 each,
    // the first material covers the 360 to level 4 and leaves 240 of the 500 for level 5. The
    // second brings that to 840 and reaches the top, so the third is refused.
    GGGameData::sharedGameData()->m_mapXManMixInfo.at(72000205).AddExp = 600;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1001, {2001, 2002, 2003});
    EXPECT_EQ(fusion->GetPlan().plannedLevel, 5);
    EXPECT_EQ(MaterialOrder(), (std::vector<int>{2001, 2002}));
}

TEST_F(FusionChoosingTest, TheTwentyFirstMaterialIsRefused) {
    auto& cards = account().XmanCardInfoMap;
    for (int number = 3001; number <= 3021; ++number) {
        cards[number] = XmanCardInfo{number, 72000300, 1, 0, 0, 0};
    }
    // Materials that give no experience keep the plan away from the top level, so the limit of 20
    // is the one thing that can refuse the last card.
    GGGameData::sharedGameData()->m_mapXManMixInfo.at(72000301).AddExp = 0;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    TapCard(1001);
    // Without a target no card would count as a material, and the loop below would prove nothing.
    ASSERT_TRUE(fusion->GetTarget().has_value());
    // The cards past the view's first rows are tapped as the player would: scrolled into view first.
    for (int number = 3001; number <= 3021; ++number) {
        // The card is looked up afresh on each round, so no iterator or node is carried across a
        // tap that may change the list.
        const auto& inventory = fusion->GetInventory();
        const auto card = std::find_if(inventory.begin(), inventory.end(),
                                       [number](const CardItem& item) { return item.DBIdx == number; });
        ASSERT_NE(card, inventory.end());
        GGScrollView* view = fusion->GetInventoryView();
        // The offset that would put the card in the middle of the view. For a view 300 high and a
        // card at y 500 it is 150 - 500 = -350; if the container can go no lower than -200, the
        // clamp stops there. std::clamp needs the minimum to be no greater than 0.
        const float centred = view->getViewSize().height / 2 - card->node->getPositionY();
        view->setContentOffset(eng::Vec2(0, std::clamp(centred, view->minContainerOffset().y, 0.0f)));
        tap(card->node);
    }
    EXPECT_EQ(fusion->GetMaterials().size(), 20u);
    EXPECT_EQ(fusion->GetMaterialCountLabel()->getString(), "[ 20 / 20] ");
}

TEST_F(FusionChoosingTest, ATargetWithoutItsFusionRowShowsNoPlanAndTakesNoMaterial) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    // Cleared just before the tap, so that the line found below can only come from choosing this
    // card.
    eng::Log::clear();
    TapCard(1005);
    ASSERT_EQ(fusion->GetTarget(), std::optional<int>(1005));
    EXPECT_FALSE(fusion->GetPlan().IsValid());
    // Card 1005 is at level 1, so the row missed is the one for the level it would rise to.
    EXPECT_TRUE(eng::Log::contains("no fusion row for X-Man 72000700 at level 2"));
    EXPECT_FALSE(fusion->GetLevelLabel()->isVisible());
    EXPECT_EQ(fusion->GetCurrentBar()->getPercentage(), 0);
    // Card 1002 is tapped because it has its fusion rows, so the refusal comes from the target's
    // missing plan and not from the material.
    TapCard(1002);
    EXPECT_TRUE(fusion->GetMaterials().empty());
}

TEST_F(FusionChoosingTest, NewCardsLoseTheirMarkWhenChosenAndEveryFlagWhenThePopupGoes) {
    account().XmanCardInfoMap.at(1003).IsNew = 1;
    account().XmanCardInfoMap.at(1004).IsNew = 1;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    // Searches the present list on every call instead of keeping a node, since choosing cards may
    // change what the inventory shows.
    const auto faceOf = [fusion](int number) {
        for (const CardItem& card : fusion->GetInventory()) {
            if (card.DBIdx == number) {
                return card.node;
            }
        }
        // The cast gives this return the same type as card.node, which the lambda's deduced return
        // type requires.
        return static_cast<eng::MenuItem*>(nullptr);
    };
    ASSERT_NE(faceOf(1003)->getChildByTag(CardUpgradePopup::kTagNewMarker), nullptr);
    Choose(1002, {1003});
    // The marker stays on the card but is hidden, and the account's flag goes with it. Card 1004
    // was not chosen, so it keeps its flag until the popup closes.
    EXPECT_FALSE(faceOf(1003)->getChildByTag(CardUpgradePopup::kTagNewMarker)->isVisible());
    EXPECT_EQ(account().XmanCardInfoMap.at(1003).IsNew, 0);
    EXPECT_EQ(account().XmanCardInfoMap.at(1004).IsNew, 1);

    // Set while the screen is open, so it must be the closing that clears it.
    account().TopBarCardBadge = 1;
    tap(fusion->GetCloseButton());
    EXPECT_EQ(Fusion(), nullptr);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 0);
    EXPECT_EQ(account().TopBarCardBadge, 0);
    EXPECT_EQ(account().XmanCardInfoMap.at(1004).IsNew, 0);
}

TEST_F(FusionChoosingTest, AnUnfinishedFusionTutorialShowsOverTheScreenUntilItIsTapped) {
    TutorialManager::GlobalInit();
    TutorialManager* tutorial = TutorialManager::GetInstance();
    ASSERT_EQ(tutorial->Initialize(), 1);
    // Every step of the fixture table cleared but the tenth, the fusion's (popup scene 17).
    tutorial->SetClearData("11111111101111");
    // Checks the starting point: if the clear data already counted this step as finished, no
    // tutorial would be due.
    ASSERT_FALSE(tutorial->IsTutorialFinish(0, 17));
    // The clear data has to be in place by now, because the tutorial is already running when the
    // screen has opened.
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    EXPECT_TRUE(tutorial->IsTutorial());
    tapAt(eng::Vec2(480, 100));
    EXPECT_FALSE(tutorial->IsTutorial());
    EXPECT_TRUE(tutorial->IsTutorialFinish(0, 17));
    // A few more frames with the screen still open give the tutorial the chance to start again,
    // which it must not do.
    frames(2);
    EXPECT_FALSE(tutorial->IsTutorial()) << "shown once";
}

TEST_F(FusionChoosingTest, TheTopBarsCardButtonOpensItAndTheBackKeyClosesIt) {
    account().TopBarCardBadge = 1;
    // The argument opens the screen through the top bar's card button instead of the usual way;
    // both must add one popup to the scene's count.
    CardUpgradePopup* fusion = OpenFusion(true);
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 1);
    backKey();
    EXPECT_EQ(Fusion(), nullptr);
    EXPECT_EQ(Ready()->m_nChildPopupCount, 0);
    EXPECT_EQ(account().TopBarCardBadge, 0);
    EXPECT_NE(Ready(), nullptr) << "the back key went to the popup, not the scene";
}

} // namespace
} // namespace fusion_test
