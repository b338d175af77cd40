/*
 * Tests the item page of the ready scene by touch: buying, picking items into slots, upgrading
 * cannon and storage, and the handing back of touch after popups. OpenItems opens the scene and
 * switches to the item tab, and a test then selects a tile before it buys or picks. The server's
 * state is set before the tap that sends a request, since the reply carries it into the account.
 * Results are read from the account, the page's nodes and the recorded requests.
 */
#include "ReadyTest.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/ReadySceneItemPage.h"

namespace ready_test {
namespace {

class ReadyItemPageTest : public ReadyTest {
protected:
    // The account's items, levels and sale are set before this call where the page should open
    // with them. The result is null if the tab does not hold an item page.
    ReadySceneItemPage* OpenItems() {
        OpenReady(2, 1);
        ShowTab(ReadyScene::kTabItem);
        return dynamic_cast<ReadySceneItemPage*>(Ready()->GetPage(ReadyScene::kTabItem));
    }
};

TEST_F(ReadyItemPageTest, BuyingAnItemByTouchSendsTheRequestAndShowsTheNewCount) {
    SetText(33010212, "Price %s");
    // The reply's gold and free gold are shown as one sum, 4000 + 500 = 4500.
    server.setState("Gold", 4000);
    server.setState("FreeGold", 500);
    server.setState("ItemIdx", 52010003);
    server.setState("ItemNum", 2);
    ReadySceneItemPage* page = OpenItems();
    ASSERT_NE(page, nullptr);
    // Tiles count from 0, so tile 2 is the third item, 52010003.
    tap(page->GetTile(2));
    EXPECT_EQ(page->GetSelectedTile(), 2);
    EXPECT_EQ(page->GetItemPrice()->getString(), "Price 500");
    tap(page->GetBuyButton());
    ASSERT_TRUE(awaitRequests("buy_item.do"));
    const auto sent = requestsOf("buy_item.do");
    EXPECT_EQ(sent[0].fields.at("itemidx"), "52010003");
    EXPECT_EQ(sent[0].fields.at("itemnum"), "1");
    EXPECT_EQ(account().Gold, 4500);
    ASSERT_NE(GGGameData::sharedGameData()->GetItemInfoByItemIndex(52010003), nullptr);
    EXPECT_TRUE(showsText(page->GetTile(2), "2"));
    EXPECT_TRUE(showsText(Ready(), "4,500"));
    EXPECT_TRUE(page->GetBuyButton()->isEnabled());
}

TEST_F(ReadyItemPageTest, GoldExactlyThePriceBuysAndOneLessOpensTheShortageThenTheGoldTab) {
    account().Gold = 500;
    ReadySceneItemPage* page = OpenItems();
    tap(page->GetTile(2));
    tap(page->GetBuyButton());
    // Waiting for the first purchase matters: its reply writes the account's gold and would
    // otherwise overwrite the 499 set next.
    EXPECT_TRUE(awaitRequests("buy_item.do"));

    account().Gold = 499;
    tap(page->GetBuyButton());
    auto* shortage = PopupOf<NotEnoughPopup>(kTagNotEnoughPopup);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGold);
    EXPECT_EQ(shortage->GetAmount(), 1);
    // Still the one request of the first purchase, so the shortage was found without asking the
    // server.
    EXPECT_EQ(requestsOf("buy_item.do").size(), 1u);
    tapPopupButton(shortage, kTagPopupStandardButton);
    // The shop does not open in the same frame as the tap, so the test lets a quarter of a second
    // pass.
    seconds(0.25);
    auto* shop = PopupOf<TreasurePopup>(kTagTreasurePopup);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGold);
}

TEST_F(ReadyItemPageTest, PickedAndUnpickedSlotsAreSavedAndRestoredFromTheConfiguration) {
    // One owned copy is enough for one slot, which is why the pick button goes dead after the
    // pick.
    account().ItemInfoMap[52010003] = ItemInfo{52010003, 1, 0};
    server.setState("ItemSlot", 0);
    server.setState("ItemIdx", 52010003);
    ReadySceneItemPage* page = OpenItems();
    tap(page->GetTile(2));
    tap(page->GetPickButton());
    ASSERT_TRUE(awaitRequests("pick_item.do"));
    const auto sent = requestsOf("pick_item.do");
    EXPECT_EQ(sent[0].fields.at("itemslot"), "0");
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u);
    EXPECT_NE(page->GetSlotPicture(0), nullptr);
    EXPECT_FALSE(page->GetPickButton()->isEnabled()) << "its one copy is in a slot";

    // Both values are wiped in memory, so finding them again after the load proves that they came
    // from the saved file.
    account().ItemSlotIndex[0] = 0;
    account().ItemIndex = 0;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().ItemSlotIndex[0], 52010003);
    EXPECT_EQ(account().ItemIndex, 2);

    tap(page->GetSlotButton(0));
    EXPECT_EQ(page->GetSlotPicture(0), nullptr);
    // Un-picking already emptied the slot in memory. The stray 77 makes sure that the 0 read
    // afterwards comes from the file.
    account().ItemSlotIndex[0] = 77;
    ASSERT_EQ(GGGameData::sharedGameData()->LoadClientConfigFile(), 1);
    EXPECT_EQ(account().ItemSlotIndex[0], 0);
    EXPECT_EQ(requestsOf("pick_item.do").size(), 1u) << "un-picking needs no request";
}

TEST_F(ReadyItemPageTest, APickReplyOutsideTheThreeSlotsIsIgnored) {
    account().ItemInfoMap[52010003] = ItemInfo{52010003, 2, 0};
    // The slots are 0 to 2, so 3 is the first number past the end. A reply naming it must change
    // none of them.
    server.setState("ItemSlot", 3);
    ReadySceneItemPage* page = OpenItems();
    tap(page->GetTile(2));
    tap(page->GetPickButton());
    ASSERT_TRUE(awaitRequests("pick_item.do"));
    for (const int slot : account().ItemSlotIndex) {
        EXPECT_EQ(slot, 0);
    }
}

TEST_F(ReadyItemPageTest, TheCannonUpgradeCostsTheSalePriceAndStopsAtTheLastLevel) {
    SetText(33010211, "Upgrade %s");
    account().SalePercent = 30;
    account().CanonLevel = 4;
    server.setState("CanonLevel", 5);
    server.setState("Gold", 500);
    ReadySceneItemPage* page = OpenItems();
    const CannonData* next = GGGameData::sharedGameData()->GetCannonTable(5);
    ASSERT_NE(next, nullptr);
    // A sale of 30 leaves 70 percent to pay, and the cast drops any fraction: an upgrade listed at
    // 1000 costs 700.
    const int price = static_cast<int>(70 * next->UpgradeGold / 100);
    EXPECT_EQ(page->GetCannonPrice()->getString(), std::string("Upgrade ") + GGCommonUtil::AddComma(price));
    EXPECT_TRUE(showsText(page->GetCannonButton(), "30%"));
    tap(page->GetCannonButton());
    ASSERT_TRUE(awaitRequests("upgrade_canon.do"));
    EXPECT_EQ(account().CanonLevel, 5);
    EXPECT_EQ(account().Gold, 1000);

    // Level 50 is the last. The page is refreshed by hand because the level was changed behind its
    // back.
    account().CanonLevel = 50;
    page->RefreshCannonUI();
    EXPECT_FALSE(page->GetCannonButton()->isEnabled());
    EXPECT_FALSE(page->GetCannonPrice()->isVisible());
    // Calls the handler directly, past the disabled button, to show that the handler itself also
    // refuses at the last level.
    page->menuCannonUpgradeCallback(nullptr);
    settle();
    EXPECT_EQ(requestsOf("upgrade_canon.do").size(), 1u);
}

TEST_F(ReadyItemPageTest, AnUpgradeErrorLeavesTheGoldAndTheButtonUsable) {
    server.answerErrorCode("upgrade_manastorage.do", 3);
    const int gold = account().Gold;
    const int level = account().StorageLevel;
    // The server is ready to report the higher level from the start, but the error reply must not
    // bring it into the account. Only the retry does.
    server.setState("StorageLevel", level + 1);
    ReadySceneItemPage* page = OpenItems();
    tap(page->GetStorageButton());
    ASSERT_TRUE(awaitRequests("upgrade_manastorage.do"));
    EXPECT_EQ(account().Gold, gold);
    EXPECT_EQ(account().StorageLevel, level);
    EXPECT_TRUE(page->GetStorageButton()->isEnabled());
    auto* error = find<MessagePopup>(Ready());
    ASSERT_NE(error, nullptr);
    // The message has to be closed first, since the page takes no touches while it is open.
    tapPopupButton(error, kTagPopupStandardButton);
    server.clearFault("upgrade_manastorage.do");
    tap(page->GetStorageButton());
    // The failed request counts too, so the retry is the second.
    EXPECT_TRUE(awaitRequests("upgrade_manastorage.do", 2)) << "the page takes touches again";
    EXPECT_EQ(account().StorageLevel, level + 1);
}

TEST_F(ReadyItemPageTest, TheGridHoldsAPartialLastRow) {
    ReadySceneItemPage* page = OpenItems();
    const int count = GGGameData::sharedGameData()->GetItemCount();
    // Eleven items fill two rows of four and leave three over, the case where a row count rounded
    // down would lose the last tiles.
    ASSERT_EQ(count % ReadySceneItemPage::kTilesPerRow, 3)
        << "the fixture's eleven items end in a partial row";
    eng::Node* last = page->GetTile(count - 1);
    ASSERT_NE(last, nullptr);
    // The tile's lower edge is half its height below its position and must stay above the
    // container's bottom at 0.
    EXPECT_GT(last->getPositionY() - last->getContentSize().height / 2, 0.0f);
    // Three rows of 79 need 237, while two would give only 158.
    EXPECT_GE(page->GetGrid()->getContainer()->getContentSize().height, 3 * 79.0f);
}

TEST_F(ReadyItemPageTest, ThePickBuyAndUpgradeButtonsTakeAwayTheScenesNodeTaggedForThem) {
    ReadySceneItemPage* page = OpenItems();
    const struct {
        const char* name;
        eng::Node* button;
    } taps[] = {{"pick", page->GetPickButton()},
                {"buy", page->GetBuyButton()},
                {"cannon", page->GetCannonButton()},
                {"storage", page->GetStorageButton()}};
    for (const auto& t : taps) {
        // The node is added anew in each round, because the tap before is expected to have removed
        // it.
        AddTakenByTaps();
        tap(t.button);
        settle();
        EXPECT_FALSE(HoldsTakenByTaps()) << t.name;
    }
    // The counterpart: a tap on a tile is not one of the four buttons and must leave the node in
    // place.
    AddTakenByTaps();
    tap(page->GetTile(1));
    EXPECT_TRUE(HoldsTakenByTaps()) << "choosing a tile leaves it";
}

TEST_F(ReadyItemPageTest, APopupOfParentTypeThreeGivesTheTouchBackUnlessAnotherOfThePagesPopupsIsOpen) {
    ReadySceneItemPage* page = OpenItems();
    // Turns touch off as an open popup would, so that a selected tile afterwards shows that the
    // popup gave it back.
    page->SetTouchEnable(false);
    tapPopupButton(OpenDelegatePopup(page), kTagPopupCloseButton);
    tap(page->GetTile(3));
    EXPECT_EQ(page->GetSelectedTile(), 3);

    page->SetTouchEnable(false);
    tapPopupButton(OpenDelegatePopup(page), kTagPopupStandardButton);
    tap(page->GetTile(4));
    EXPECT_EQ(page->GetSelectedTile(), 4);

    // With the shop open the standard button switches the scene's menus off, the page's with them.
    Ready()->addChild(eng::Node::create(), 0, kTagTreasurePopup);
    // An empty node with the shop's tag is enough to count as the open shop, as it is looked up by
    // tag.
    tapPopupButton(OpenDelegatePopup(page), kTagPopupStandardButton);
    tap(page->GetTile(5));
    // The tap on tile 5 had no effect, so tile 4 from the step before is still selected.
    EXPECT_EQ(page->GetSelectedTile(), 4);
    // The scene's own menu is off as well, so the tap on the skill tab leaves the item tab open.
    ShowTab(ReadyScene::kTabSkill);
    EXPECT_EQ(Ready()->GetCurrentTab(), ReadyScene::kTabItem);
}

} // namespace
} // namespace ready_test
