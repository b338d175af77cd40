#include "ReadyTest.h"

#include "app/GGButtonItem.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "scenes/ReadySceneXmanPage.h"

namespace ready_test {
namespace {

class ReadyXmanPageTest : public ReadyTest {
protected:
    ReadySceneXmanPage* OpenXmen() {
        OpenReady(2, 1);
        ShowTab(ReadyScene::kTabXman);
        return dynamic_cast<ReadySceneXmanPage*>(Ready()->GetPage(ReadyScene::kTabXman));
    }
};

TEST_F(ReadyXmanPageTest, EmployingByTouchFillsTheFirstFreeSlotAndIsSaved) {
    server.setState("Slot", 0);
    server.setState("XManBaseIdx", 72000100);
    ReadySceneXmanPage* page = OpenXmen();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ReadySceneXmanPage::SlotAtPosition(0), 6);
    tap(page->GetTile(0));
    EXPECT_EQ(page->GetSelectedXman(), 0);
    tap(page->GetEmployButton());
    ASSERT_TRUE(awaitRequests("employ_xman.do"));
    const auto sent = requestsOf("employ_xman.do");
    EXPECT_EQ(sent[0].fields.at("xmanidx"), "72000100");
    EXPECT_EQ(sent[0].fields.at("slot"), "0");
    EXPECT_EQ(account().XmanSlotIndex[0], 72000100);
    EXPECT_NE(page->GetLineUpPicture(0), nullptr);
    tap(page->GetEmployButton());
    settle();
    EXPECT_EQ(requestsOf("employ_xman.do").size(), 1u) << "an X-Man is never in two slots";

    account().XmanSlotIndex[0] = 0;
    account().XmanIndex = 5;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().XmanSlotIndex[0], 72000100);
    EXPECT_EQ(account().XmanIndex, 0);

    tap(page->GetLineUpButton(0));
    EXPECT_EQ(account().XmanSlotIndex[0], 0);
    EXPECT_EQ(page->GetLineUpPicture(0), nullptr);
}

TEST_F(ReadyXmanPageTest, AnEmployReplyOutsideTheLineUpIsIgnored) {
    server.setState("Slot", 7);
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetTile(0));
    tap(page->GetEmployButton());
    ASSERT_TRUE(awaitRequests("employ_xman.do"));
    for (const int entry : account().XmanSlotIndex) {
        EXPECT_EQ(entry, 0);
    }
}

TEST_F(ReadyXmanPageTest, TheThirdSlotIsBoughtOnYesWithThePageUntouchableWhileTheRequestIsOut) {
    server.setState("Gem", 50);
    server.setState("FreeGem", 0);
    server.setState("XManSlotCount", 3);
    server.holdAnswers("buy_xmanslot2.do");
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetLineUpButton(2));
    auto* confirmation = PopupOf<BuyPopup>(kTagBuyPopup);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->GetContents(), kPopupContentsXmanSlot);
    tapPopupButton(confirmation, kTagPopupStandardButton);
    ASSERT_TRUE(server.waitForRequests("buy_xmanslot2.do", 1));
    frames(2);
    EXPECT_EQ(requestsOf("buy_xmanslot2.do")[0].fields.at("xmanslot"), "2");
    // The confirmation has gone, but the page stays without touch until the reply.
    const int selected = page->GetSelectedXman();
    tap(page->GetTile(3));
    EXPECT_EQ(page->GetSelectedXman(), selected);
    server.releaseHeld();
    settle();
    EXPECT_EQ(account().XManSlotCount, 3);
    EXPECT_EQ(account().Gem, 50);
    tap(page->GetTile(3));
    EXPECT_EQ(page->GetSelectedXman(), 3);
}

TEST_F(ReadyXmanPageTest, FortyNineGemsOpenTheGemShortageForOneAndThenTheGemTab) {
    account().Gem = 49;
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetLineUpButton(2));
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    seconds(0.15);
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetAmount(), 1);
    tapPopupButton(shortage, kTagPopupStandardButton);
    seconds(0.25);
    ASSERT_NE(PopupOf<TreasurePopup>(kTagTreasurePopup), nullptr);
    EXPECT_EQ(PopupOf<TreasurePopup>(kTagTreasurePopup)->GetTab(), kTreasureTypeGem);
    EXPECT_TRUE(requestsOf("buy_xmanslot2.do").empty());
}

TEST_F(ReadyXmanPageTest, ASlotReplyErrorLeavesTheGemsAndTheSlotCount) {
    server.answerErrorCode("buy_xmanslot2.do", 3);
    const int gems = account().Gem;
    ASSERT_EQ(account().XManSlotCount, 2) << "the fixture account has the third slot to buy";
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetLineUpButton(2));
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_xmanslot2.do"));
    EXPECT_EQ(account().Gem, gems);
    EXPECT_EQ(account().XManSlotCount, 2);
}

TEST_F(ReadyXmanPageTest, ASavedSelectionOutsideTheTwentyIsIgnored) {
    account().XmanIndex = 25;
    ReadySceneXmanPage* page = OpenXmen();
    EXPECT_EQ(page->GetSelectedXman(), 0);
}

TEST_F(ReadyXmanPageTest, ANewAccountIsGivenSlotSixAndEmploysItLocally) {
    account().StageInfoMap.clear();
    account().XmanInfoMap.erase(72000700);
    ReadySceneXmanPage* page = OpenXmen();
    EXPECT_EQ(page->GetSelectedXman(), 6);
    EXPECT_TRUE(GGGameData::sharedGameData()->IsAccountXMan(72000700));
    tap(page->GetEmployButton());
    settle();
    EXPECT_TRUE(requestsOf("employ_xman.do").empty());
    EXPECT_EQ(account().XmanSlotIndex[0], 72000700);
}

} // namespace
} // namespace ready_test
