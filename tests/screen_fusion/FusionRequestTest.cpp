// The fuse button: its checks, mix_xmancard.do, the reply's animation, and the shortage road.
#include "FusionTest.h"

#include "app/MessagePopup.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "scenes/ReadySceneXmanPage.h"

namespace fusion_test {
namespace {

// This one message answers both a fusion without materials and one without enough fusion items.
constexpr int kNotEnoughMaterialText = 34010150;
constexpr int kUsedCardsText = 40030033;
// The X-Man page's tiles: the frame of level n is child 110 + n, 110 the frame of an X-Man not owned.
constexpr int kTileLevelFrame = 110;

class FusionRequestTest : public FusionTest {
protected:
    // Fuses 1002 with 1001 (40 experience, so the confirmation asks first), 1003 and 1004, whose 200
    // experience raise it to level 2.
    CardUpgradePopup* FuseThroughConfirmation() {
        CardUpgradePopup* fusion = OpenFusion();
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer. Failures are therefore handled by hand here, and callers have to check for
        // null.
        if (!fusion) {
            return nullptr;
        }
        Choose(1002, {1001, 1003, 1004});
        tap(fusion->GetFuseButton());
        MessagePopup* confirmation = MessageOf(fusion, kUsedCardsText);
        EXPECT_NE(confirmation, nullptr);
        if (confirmation) {
            // The tag tells the question apart from a plain message.
            EXPECT_EQ(confirmation->getTag(), CardUpgradePopup::kTagMaterialConfirmation);
            tapPopupButton(confirmation, kTagPopupStandardButton);
        }
        return fusion;
    }
};

// Follows one fusion from the touch to the reply and the end of its animation. Account, gold label
// and page tile change as soon as the reply lands, while the fusion popup's own lists and labels
// are checked once the animation is over.
TEST_F(FusionRequestTest, AFusionSendsTheMaterialsAndItsReplyLevelsTheTargetUpAndTakesThemAway) {
    // The gold the server will answer with. The account ends at 6500 because 500 of free gold is
    // counted on top.
    server.setState("Gold", 6000);
    auto* page = dynamic_cast<ReadySceneXmanPage*>(Ready()->GetPage(ReadyScene::kTabXman));
    ASSERT_NE(page, nullptr);
    // The page's tile of slot 0 shows the level frame of its one card, 1001 at level 3.
    ASSERT_TRUE(page->GetTile(0)->getChildByTag(kTileLevelFrame + 3)->isVisible());
    CardUpgradePopup* fusion = FuseThroughConfirmation();
    ASSERT_NE(fusion, nullptr);
    ASSERT_TRUE(awaitRequests("mix_xmancard.do"));
    const auto sent = requestsOf("mix_xmancard.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(sent[0].fields.at("targetxmandbidx"), "1002");
    EXPECT_EQ(sent[0].fields.at("materialcardnum"), "3");
    // The cards are listed in the order they were chosen, with a comma after the last one too.
    EXPECT_EQ(sent[0].fields.at("materialdbidxs"), "1001,1003,1004,");

    // The account follows the reply at once; the screen plays it out.
    EXPECT_EQ(account().Gold, 6500);
    // Of five cards three were used up, which leaves 1002 and 1005.
    EXPECT_EQ(account().XmanCardInfoMap.size(), 2u);
    EXPECT_EQ(account().XmanCardInfoMap.at(1002).XManLevel, 2);
    EXPECT_EQ(account().XmanCardInfoMap.at(1002).XManExp, 5);
    // Ten less two for each of the three materials.
    EXPECT_EQ(Owned(54010001), 4);
    EXPECT_EQ(Owned(54010002), 4);
    EXPECT_EQ(Ready()->m_pGoldLabel->getString(), "6,500");
    EXPECT_TRUE(page->GetTile(0)->getChildByTag(kTileLevelFrame)->isVisible()) << "slot 0 is no longer owned";
    const AchieveParam& counts = AchieveManager::sharedAchieveManager()->GetAchieveParam();
    // The level 5 card 1004 was among the materials, so no card at the highest level is left to
    // count.
    EXPECT_EQ(counts.XManCount, 2);
    EXPECT_EQ(counts.MaxXManCount, 0);
    ASSERT_TRUE(fusion->IsPlaying());
    // This tap has to be swallowed. Closing now would take the popup away in the middle of its
    // animation.
    tap(fusion->GetCloseButton());
    EXPECT_EQ(Fusion(), fusion) << "nothing is touched while it plays";

    ASSERT_TRUE(framesUntil([&] { return !fusion->IsPlaying(); }));
    EXPECT_EQ(fusion->GetTarget(), std::optional<int>(1002)) << "the target stays chosen";
    EXPECT_TRUE(fusion->GetMaterials().empty());
    EXPECT_EQ(fusion->GetInventory().size(), 2u);
    EXPECT_EQ(fusion->GetInventoryCountLabel()->getString(), "[ 02 / 60 ]");
    EXPECT_EQ(fusion->GetLevelLabel()->getString(), "Lv.2");
    EXPECT_EQ(fusion->GetOwnedGoldLabel()->getString(), "6,500");
    EXPECT_EQ(fusion->GetOwnedItemLabel(1)->getString(), "4");
    // Level 2 with 5 experience, on the way to level 3, which needs 300.
    EXPECT_FLOAT_EQ(fusion->GetCurrentBar()->getPercentage(), 5.0f / 300.0f * 100.0f);
    tap(fusion->GetCloseButton());
    EXPECT_EQ(Fusion(), nullptr);
}

// The material strip empties card by card during the animation, not all at once when the reply
// arrives.
TEST_F(FusionRequestTest, TheMaterialsFlyIntoTheTargetOneEveryFifthOfASecond) {
    CardUpgradePopup* fusion = FuseThroughConfirmation();
    ASSERT_NE(fusion, nullptr);
    // Playing begins with the reply, some frames after the touch, so the clock below must start
    // from here.
    ASSERT_TRUE(framesUntil([&] { return fusion->IsPlaying(); }));
    ASSERT_EQ(fusion->GetMaterials().size(), 3u);
    // This moment lies between the departures of the first and the second card, so exactly one is
    // missing.
    seconds(0.35);
    EXPECT_EQ(fusion->GetMaterials().size(), 2u) << "the first one is on its way";
    EXPECT_EQ(fusion->GetMaterials()[0].node->getPositionX(), 40) << "the strip closed up";
    ASSERT_TRUE(framesUntil([&] { return fusion->GetMaterials().empty(); }));
    ASSERT_TRUE(framesUntil([&] { return !fusion->IsPlaying(); }));
}

// Closing the question counts as a no: no request goes out and the fusion popup takes touches
// again. The second tap on the fuse button shows the latter by bringing the question back.
TEST_F(FusionRequestTest, ClosingTheConfirmationWithoutYesSendsNothing) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1001});
    tap(fusion->GetFuseButton());
    MessagePopup* confirmation = MessageOf(fusion, kUsedCardsText);
    ASSERT_NE(confirmation, nullptr);
    tapPopupButton(confirmation, kTagPopupCloseButton);
    settle();
    EXPECT_TRUE(requestsOf("mix_xmancard.do").empty());
    EXPECT_EQ(fusion->GetChildPopupCount(), 0);
    tap(fusion->GetFuseButton());
    EXPECT_NE(MessageOf(fusion, kUsedCardsText), nullptr) << "the screen answers touches again";
}

// The question depends on the experience gathered in a material and not on its level: 1003 is at
// level 2 but has none, so its fusion is sent straight away.
TEST_F(FusionRequestTest, MaterialsWithoutExperienceAreFusedWithoutAsking) {
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1003});
    tap(fusion->GetFuseButton());
    ASSERT_TRUE(awaitRequests("mix_xmancard.do"));
    EXPECT_EQ(requestsOf("mix_xmancard.do")[0].fields.at("materialdbidxs"), "1003,");
    EXPECT_EQ(MessageOf(fusion, kUsedCardsText), nullptr);
}

// Three refusals in the order the button checks them: no target gives silence, while no material
// and too few items both give the same message.
TEST_F(FusionRequestTest, NoMaterialOrTooFewItemsOnlySayWhy) {
    // One item is less than the two that a single material costs. It is set before the popup
    // opens, so that the popup starts out from it.
    account().ItemInfoMap.at(54010002).ItemNum = 1;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    tap(fusion->GetFuseButton());
    EXPECT_EQ(fusion->GetChildPopupCount(), 0) << "nothing without a target";
    TapCard(1002);
    tap(fusion->GetFuseButton());
    MessagePopup* message = MessageOf(fusion, kNotEnoughMaterialText);
    ASSERT_NE(message, nullptr);
    tapPopupButton(message, kTagPopupStandardButton);
    EXPECT_EQ(fusion->GetChildPopupCount(), 0);

    TapCard(1003);
    tap(fusion->GetFuseButton());
    EXPECT_NE(MessageOf(fusion, kNotEnoughMaterialText), nullptr) << "two of 54010002 needed";
    settle();
    EXPECT_TRUE(requestsOf("mix_xmancard.do").empty());
}

// Fusing 1003 into 1002 costs 2000, so with 1500 in the account the shortage names 500. The road
// runs from the fuse button to the shortage popup and on to the gold tab of the shop, with the
// fusion popup as parent throughout.
TEST_F(FusionRequestTest, TooLittleGoldLeadsToTheGoldShopAndItsCloseRefreshesTheCosts) {
    account().Gold = 1500;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1003});
    ASSERT_EQ(fusion->GetGoldCostLabel()->getColor(), (eng::Color3B{255, 0, 0}));
    tap(fusion->GetFuseButton());
    EXPECT_EQ(fusion->getChildByTag(kTagNotEnoughPopup), nullptr) << "a tenth of a second later";
    seconds(0.15);
    auto* shortage = dynamic_cast<NotEnoughPopup*>(fusion->getChildByTag(kTagNotEnoughPopup));
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGold);
    EXPECT_EQ(shortage->GetAmount(), 500);
    tapPopupButton(shortage, kTagPopupStandardButton);
    seconds(0.3);
    auto* shop = dynamic_cast<TreasurePopup*>(fusion->getChildByTag(kTagTreasurePopup));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGold);

    // Changing the account directly takes the place of a purchase. The labels can show 9,000 only
    // if closing the shop makes the fusion popup read the account again.
    account().Gold = 9000;
    seconds(0.25);
    tap(shop->GetCloseButton());
    EXPECT_EQ(fusion->getChildByTag(kTagTreasurePopup), nullptr);
    EXPECT_EQ(fusion->GetOwnedGoldLabel()->getString(), "9,000");
    EXPECT_EQ(fusion->GetGoldCostLabel()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(fusion->GetChildPopupCount(), 0);
    EXPECT_TRUE(requestsOf("mix_xmancard.do").empty());
    // The chosen cards survived the detour, so the same tap now goes through.
    tap(fusion->GetFuseButton());
    EXPECT_TRUE(awaitRequests("mix_xmancard.do")) << "the screen answers touches again";
}

// Runs the fusion once for each kind of failing reply.
class FusionFaultTest : public FusionRequestTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(FusionFaultTest, AFailedFusionShowsTheCommunicatorsPopupAndKeepsEverything) {
    // The fault has to be in place before the fusion is sent.
    GetParam().ApplyTo(server, "mix_xmancard.do");
    // A copy of the account, since account() itself would show later changes and the comparison
    // would then prove nothing.
    const AccountInfo before = account();
    CardUpgradePopup* fusion = FuseThroughConfirmation();
    ASSERT_NE(fusion, nullptr);
    ASSERT_TRUE(awaitRequests("mix_xmancard.do"));
    EXPECT_EQ(account().Gold, before.Gold);
    EXPECT_EQ(account().XmanCardInfoMap.size(), before.XmanCardInfoMap.size());
    EXPECT_EQ(account().XmanCardInfoMap.at(1002).XManLevel, 1);
    EXPECT_EQ(Owned(54010001), 10);
    EXPECT_FALSE(fusion->IsBusy());
    EXPECT_FALSE(fusion->IsPlaying());
    EXPECT_EQ(fusion->GetMaterials().size(), 3u) << "the choice is kept";
    // Where the message appears depends on the fault: an error code from the server is reported on
    // the fusion popup, the other faults on the scene beneath it.
    if (GetParam().kind == ReplyFault::kErrorCode) {
        MessagePopup* error = MessageOf(fusion, kFaultMessage);
        ASSERT_NE(error, nullptr) << "on the fusion popup";
        tapPopupButton(error, kTagPopupStandardButton);
    } else {
        // The parent is compared so that a message lying on the fusion popup does not pass for one
        // on the scene.
        EXPECT_NE(find<MessagePopup>(Ready(), [this](MessagePopup* m) { return m->getParent() == Ready(); }),
                  nullptr)
            << "on the scene";
    }
    // A message on the scene was left unanswered above, and the close button works all the same.
    tap(fusion->GetCloseButton());
    EXPECT_EQ(Fusion(), nullptr) << "and it can be closed";
}

// The label of a fault serves as the name of its test.
INSTANTIATE_TEST_SUITE_P(Faults, FusionFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace fusion_test
