/*
 * Exercises the X-Man page of the ready scene: choosing a tile, employing into and removing from
 * the line-up, buying the third slot, and the gold and gem offers for X-Men and experience. Most
 * tests tap the page and follow the popups, while prices and replies that are awkward to reach by
 * touch are tested by calling the page's callbacks and response methods directly. The account
 * singleton is the shared state, so values are set before the tap that reads them and compared
 * afterwards. Where an offer leads to no purchase, the request log is checked too.
 */
#include "FinishedReply.h"
#include "ReadyTest.h"

#include "app/BasePopup.h"
#include "app/GGButtonItem.h"
#include "app/MessagePopup.h"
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
    // The tab has to be tapped first, because touches are meant for the page in front and the
    // scene may open on another tab.
    ReadySceneXmanPage* OpenXmen() {
        OpenReady(2, 1);
        ShowTab(ReadyScene::kTabXman);
        return dynamic_cast<ReadySceneXmanPage*>(Ready()->GetPage(ReadyScene::kTabXman));
    }
};

TEST_F(ReadyXmanPageTest, EmployingByTouchFillsTheFirstFreeSlotAndIsSaved) {
    // The slot in the reply decides where the X-Man is stored, so it is set to the first free
    // entry.
    server.setState("Slot", 0);
    server.setState("XManBaseIdx", 72000100);
    ReadySceneXmanPage* page = OpenXmen();
    ASSERT_NE(page, nullptr);
    // Position and X-Man slot are different numbers: the first place on the page shows slot 6.
    // GetTile and the selection below count by slot, where slot 0 is base index 72000100 and each
    // further slot adds 100.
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
    // The count stays at one because the X-Man is already in the line-up, so the second tap ends
    // before a request is made.
    EXPECT_EQ(requestsOf("employ_xman.do").size(), 1u) << "an X-Man is never in two slots";

    // Both values are spoiled in memory first, so the reload has to bring them back from the file.
    account().XmanSlotIndex[0] = 0;
    account().XmanIndex = 5;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().XmanSlotIndex[0], 72000100);
    EXPECT_EQ(account().XmanIndex, 0);

    // A tap on a filled line-up entry removes its X-Man, along with the picture.
    tap(page->GetLineUpButton(0));
    EXPECT_EQ(account().XmanSlotIndex[0], 0);
    EXPECT_EQ(page->GetLineUpPicture(0), nullptr);
}

TEST_F(ReadyXmanPageTest, AnEmployReplyOutsideTheLineUpIsIgnored) {
    // The line-up has no entry 7, so the reply must be dropped without writing to the array.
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
    // Index 2 is the third entry, which this account has not bought yet, so the tap opens the
    // purchase offer instead of removing an X-Man.
    tap(page->GetLineUpButton(2));
    auto* confirmation = PopupOf<BuyPopup>(kTagBuyPopup);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->GetContents(), kPopupContentsXmanSlot);
    tapPopupButton(confirmation, kTagPopupStandardButton);
    // The server has the request but keeps its answer back, which leaves the page in its waiting
    // state for the checks that follow.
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
    // The gems are the reply's 50 + 0, not the old amount less the price.
    EXPECT_EQ(account().Gem, 50);
    // The same tap that was ignored during the request works now, so the reply has given the touch
    // back.
    tap(page->GetTile(3));
    EXPECT_EQ(page->GetSelectedXman(), 3);
}

TEST_F(ReadyXmanPageTest, FortyNineGemsOpenTheGemShortageForOneAndThenTheGemTab) {
    account().Gem = 49;
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetLineUpButton(2));
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    // The shortage opens only after the confirmation has gone, hence the short wait.
    seconds(0.15);
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    // The slot costs 50 gems, so 49 leave 1 missing.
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
    // A changed fixture would otherwise make the test pass without offering the slot, so the
    // starting count is checked before anything is tapped.
    ASSERT_EQ(account().XManSlotCount, 2) << "the fixture account has the third slot to buy";
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetLineUpButton(2));
    tapPopupButton(PopupOf<BuyPopup>(kTagBuyPopup), kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_xmanslot2.do"));
    EXPECT_EQ(account().Gem, gems);
    EXPECT_EQ(account().XManSlotCount, 2);
}

TEST_F(ReadyXmanPageTest, ASavedSelectionOutsideTheTwentyIsIgnored) {
    // Valid selections run from 0 to 19. 25 would point past the last tile, and the page falls
    // back to 0.
    account().XmanIndex = 25;
    ReadySceneXmanPage* page = OpenXmen();
    EXPECT_EQ(page->GetSelectedXman(), 0);
}

TEST_F(ReadyXmanPageTest, ANewAccountIsGivenSlotSixAndEmploysItLocally) {
    // An account without stage records counts as new. The X-Man of slot 6 is removed as well, so
    // that finding it later proves that opening the page gave it.
    account().StageInfoMap.clear();
    account().XmanInfoMap.erase(72000700);
    ReadySceneXmanPage* page = OpenXmen();
    EXPECT_EQ(page->GetSelectedXman(), 6);
    EXPECT_TRUE(GGGameData::sharedGameData()->IsAccountXMan(72000700));
    tap(page->GetEmployButton());
    settle();
    // For a new account the employment is made without the server, yet the first line-up entry is
    // filled in the same way.
    EXPECT_TRUE(requestsOf("employ_xman.do").empty());
    EXPECT_EQ(account().XmanSlotIndex[0], 72000700);
}

TEST_F(ReadyXmanPageTest, EmployRemoveAndFusionTakeAwayTheScenesNodeTaggedForThem) {
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetTile(0));
    // The node is added after the tile is selected, so the employ button is the tap being judged.
    AddTakenByTaps();
    tap(page->GetEmployButton());
    EXPECT_FALSE(HoldsTakenByTaps()) << "employ";
    // The reply is awaited first, so that the line-up button is not tapped while the request is
    // still out.
    ASSERT_TRUE(awaitRequests("employ_xman.do"));
    AddTakenByTaps();
    tap(page->GetLineUpButton(0));
    EXPECT_FALSE(HoldsTakenByTaps()) << "remove";
    AddTakenByTaps();
    tap(page->GetUpgradeButton());
    EXPECT_FALSE(HoldsTakenByTaps()) << "fusion";
}

TEST_F(ReadyXmanPageTest, APopupOfParentTypeThreeClosedByItsCloseButtonRedrawsThePage) {
    ReadySceneXmanPage* page = OpenXmen();
    BasePopup* popup = OpenDelegatePopup(page);
    // With the touch off, the later tap on tile 5 can succeed only if closing the popup has
    // switched it on again.
    page->SetTouchEnable(false);
    account().XmanSlotIndex[1] = 72001900; // not owned: the next redraw empties the entry
    tapPopupButton(popup, kTagPopupCloseButton);
    // The redraw runs inside the close, so the entry is already emptied without waiting a frame.
    EXPECT_EQ(account().XmanSlotIndex[1], 0);
    tap(page->GetTile(5));
    EXPECT_EQ(page->GetSelectedXman(), 5);
}

struct XmanOffer {
    const char* name;
    int slot;
    int buttonTag; // 4 YES, gold; 2 OK, gems
    int gold;
    int gems;
    // 0: the money reaches the price.
    int missing;
    // The popup kind and the shop tab are compared only when money is missing. In the rows with 0
    // they just complete the entry.
    _kPopupNotEnoughType kind;
    kTreasureType tab;
};

class ReadyXmanOfferTest : public ReadyXmanPageTest, public testing::WithParamInterface<XmanOffer> {};

// Slot 3 (72000400) is not owned; its level-1 fusion row asks 1,000 gold or 5 gems. Slot 10 has no row.
TEST_P(ReadyXmanOfferTest, AnXmanNotOwnedIsOfferedForGoldOrGemsAndNothingIsSentForIt) {
    const XmanOffer& c = GetParam();
    account().Gold = c.gold;
    account().Gem = c.gems;
    ReadySceneXmanPage* page = OpenXmen();
    tap(page->GetTile(c.slot));
    // The callback is called directly after the tile is selected, since the offer depends on the
    // selection alone and not on the sender.
    page->menuXmanBuyCallback(nullptr);
    auto* offer = PopupOf<BuyPopup>(kTagBuyPopup);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetContents(), kPopupContentsXman);
    // The offer carries the level-1 row, which is the base index plus 1: slot 3 gives 72000400 + 1
    // = 72000401.
    EXPECT_EQ(offer->GetIndex(), GGGameData::GetAllienceXmanBaseIndexBySlot(c.slot) + 1);
    tapPopupButton(offer, c.buttonTag);
    // The wait is needed in the rows without a shortage too, as a popup that opens late would be
    // missed by an immediate check.
    seconds(0.15);
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    if (c.missing == 0) {
        EXPECT_EQ(shortage, nullptr);
    } else {
        ASSERT_NE(shortage, nullptr);
        EXPECT_EQ(shortage->GetKind(), c.kind);
        EXPECT_EQ(shortage->GetAmount(), c.missing);
        tapPopupButton(shortage, kTagPopupStandardButton);
        seconds(0.25);
        ASSERT_NE(PopupOf<TreasurePopup>(kTagTreasurePopup), nullptr);
        EXPECT_EQ(PopupOf<TreasurePopup>(kTagTreasurePopup)->GetTab(), c.tab);
    }
    settle();
    // Signing in leaves get_userinfo requests in the log. If they make up the whole log, the offer
    // has sent nothing.
    EXPECT_TRUE(server.requests().size() == requestsOf("get_userinfo.do").size()) << "no request";
    EXPECT_EQ(account().Gold, c.gold);
    EXPECT_EQ(account().Gem, c.gems);
    EXPECT_FALSE(
        GGGameData::sharedGameData()->IsAccountXMan(GGGameData::GetAllienceXmanBaseIndexBySlot(c.slot)));
}

// The short rows miss by one: 1000 - 999 gold and 5 - 4 gems, with plenty of the other currency to
// show that it does not help. Without a fusion row the price is 999,999 gold or 999 gems, so
// 12,500 gold lacks 987,499 and 990 gems lack 9.
INSTANTIATE_TEST_SUITE_P(
    Prices, ReadyXmanOfferTest,
    testing::Values(XmanOffer{"GoldReaches", 3, 4, 1000, 0, 0, kNotEnoughGold, kTreasureTypeGold},
                    XmanOffer{"GoldShort", 3, 4, 999, 100, 1, kNotEnoughGold, kTreasureTypeGold},
                    XmanOffer{"GemsReach", 3, 2, 0, 5, 0, kNotEnoughGem, kTreasureTypeGem},
                    XmanOffer{"GemsShort", 3, 2, 5000, 4, 1, kNotEnoughGem, kTreasureTypeGem},
                    XmanOffer{"NoFusionRowGold", 10, 4, 12500, 0, 987499, kNotEnoughGold, kTreasureTypeGold},
                    XmanOffer{"NoFusionRowGems", 10, 2, 0, 990, 9, kNotEnoughGem, kTreasureTypeGem}),
    [](const testing::TestParamInfo<XmanOffer>& info) { return std::string(info.param.name); });

TEST_F(ReadyXmanPageTest, AnOwnedXmanIsNotOffered) {
    ReadySceneXmanPage* page = OpenXmen();
    // Slot 0 is owned by the fixture account, so the same callback that makes the offers above
    // opens nothing.
    tap(page->GetTile(0));
    page->menuXmanBuyCallback(nullptr);
    EXPECT_EQ(PopupOf<BuyPopup>(kTagBuyPopup), nullptr);
}

// The fixture's X-Man of slot 0 is at level 3 with 40 experience; its row asks 300 experience and 30 gems,
// so each tenth costs 1 gem and the 26 tenths missing cost 26.
TEST_F(ReadyXmanPageTest, TheMissingExperienceIsPricedInGemsAndTooFewOpenTheGemShortage) {
    ReadySceneXmanPage* page = OpenXmen();
    // 26 is exactly the price and must pass. The second half repeats the call with 25 and expects
    // a shortage of 1.
    account().Gem = 26;
    // The index is the row of the present level: base 72000100 plus level 3.
    page->RequestContents(kPopupContentsXmanUpgrade, 72000103, false);
    seconds(0.15);
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr);

    account().Gem = 25;
    page->RequestContents(kPopupContentsXmanUpgrade, 72000103, false);
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr) << "not inside the answer";
    seconds(0.15);
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGem);
    EXPECT_EQ(shortage->GetAmount(), 1);
    tapPopupButton(shortage, kTagPopupStandardButton);
    settle();
    // Going on from the shortage towards the shop neither spends gems nor sends a request.
    EXPECT_EQ(account().Gem, 25);
    EXPECT_EQ(server.requests().size(), requestsOf("get_userinfo.do").size());
}

TEST_F(ReadyXmanPageTest, AnExperienceRowOfLessThanTenHasNoGemPrice) {
    ReadySceneXmanPage* page = OpenXmen();
    // 9 holds no whole ten, so there is no unit to put a price on. With 0 gems a price of even 1
    // would open the shortage.
    GGGameData::sharedGameData()->m_mapEnemyData.at(72000103).NeedExp = 9;
    account().Gem = 0;
    page->RequestContents(kPopupContentsXmanUpgrade, 72000103, false);
    seconds(0.15);
    EXPECT_EQ(PopupOf<NotEnoughPopup>(kTagNotEnoughPopup), nullptr);
}

TEST_F(ReadyXmanPageTest, ThePurchaseAndUpgradeRepliesStoreTheXmanAndTheMoney) {
    ReadySceneXmanPage* page = OpenXmen();
    // The finished reply is handed straight to the response method, so no request is needed. Paid
    // and free money are added up: 300 + 20 gold and 9 + 1 gems.
    page->Response_BuyXMan(nullptr, testing_support::FinishedReply(
                                        R"({"ErrorCode":1,"XManBaseIdx":72000300,"XManLevel":1,"XManExp":7,)"
                                        R"("Gold":300,"FreeGold":20,"Gem":9,"FreeGem":1})"));
    const XmanInfo* bought = GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000300);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->XManLevel, 1);
    EXPECT_EQ(bought->XManExp, 7);
    EXPECT_EQ(account().Gold, 320);
    EXPECT_EQ(account().Gem, 10);
    // Base index 72000300 is slot 2. The tile has to change within the response, without the page
    // being opened again.
    EXPECT_TRUE(page->GetTile(2)->getChildByTag(116)->isVisible()) << "the tile shows it owned";

    // The fixture has this X-Man at level 3, so level 4 can only come from the reply.
    page->Response_UpgradeXMan(nullptr, testing_support::FinishedReply(
                                            R"({"ErrorCode":1,"XManBaseIdx":72000100,"XManLevel":4,)"
                                            R"("XManExp":0,"Gold":100,"FreeGold":0,"Gem":3,"FreeGem":0})"));
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000100)->XManLevel, 4);
    EXPECT_EQ(account().Gem, 3);

    // The refused reply carries a level of 5 and 0 gems, both different from what is stored, so
    // storing either before checking the error code would be noticed.
    page->Response_UpgradeXMan(
        nullptr,
        testing_support::FinishedReply(R"({"ErrorCode":3,"XManBaseIdx":72000100,"XManLevel":5,"Gem":0})"));
    // Two frames are given for the message popup to appear on the scene.
    frames(2);
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000100)->XManLevel, 4);
    EXPECT_EQ(account().Gem, 3);
    EXPECT_NE(find<MessagePopup>(Ready()), nullptr);
}

} // namespace
} // namespace ready_test
