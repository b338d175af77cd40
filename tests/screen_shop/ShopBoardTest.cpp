// The shop's board: opened from the top bar, its tabs and tiles, and how it closes.
#include "ShopTest.h"

#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/PopupDelegate.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "nodes/Layer.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

namespace shop_test {
namespace {

class ShopBoardTest : public ShopTest {};

// Hears the shop's close.
class Opener : public PopupDelegate {
public:
    // Only the number of calls matters, so the sender is ignored.
    void DelegateClosePopup(eng::Ref*) override { ++closes; }
    int closes = 0;
};

TEST_F(ShopBoardTest, TheTopBarOpensTheShopOnTheTabOfTheReadyFreeOffer) {
    // The fixture account's free gems are ready, its free card in 45 minutes.
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The gem tab is chosen because its offer is the one that is ready; tests that need another
    // tab use OpenShopOn or touch one.
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGem);
    EXPECT_EQ(shop->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(shop->getZOrder(), kPopupZOrder);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 1);
    EXPECT_EQ(shop->GetFrame()->getPosition(), eng::Vec2(480, 320)) << "popped in";
    EXPECT_TRUE(shop->GetPage(kTreasureTypeGem)->isVisible());
    EXPECT_FALSE(shop->GetPage(kTreasureTypeCard)->isVisible());
    // The caption of the open tab is drawn at 23 and the others at 18, so the size shows which tab
    // is selected.
    EXPECT_EQ(shop->GetCaption(kTreasureTypeGem)->getFontSize(), 23);
    EXPECT_EQ(shop->GetCaption(kTreasureTypeCard)->getFontSize(), 18);
}

TEST_F(ShopBoardTest, ATabTouchShowsItsPageAndTheOpenTabChangesNothing) {
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    tap(shop->GetTabArea(kTreasureTypeGold));
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGold);
    EXPECT_TRUE(shop->GetPage(kTreasureTypeGold)->isVisible());
    EXPECT_FALSE(shop->GetPage(kTreasureTypeGem)->isVisible());
    EXPECT_EQ(shop->GetCaption(kTreasureTypeGold)->getFontSize(), 23);
    EXPECT_EQ(shop->GetCaption(kTreasureTypeGem)->getFontSize(), 18);
    EXPECT_TRUE(showsText(shop, "3,500 Gold"));
    EXPECT_TRUE(showsText(shop, "30")) << "the pack's gem price";
    // showsText counts visible labels only, so this fails if the gem page stays up behind the gold
    // one.
    EXPECT_FALSE(showsText(shop, "100 Gems")) << "the gem page is hidden";

    tap(shop->GetTabArea(kTreasureTypeGold));
    EXPECT_EQ(shop->GetTab(), kTreasureTypeGold);
    EXPECT_TRUE(shop->GetPage(kTreasureTypeGold)->isVisible());
}

TEST_F(ShopBoardTest, TheCardTabOffersTheSingleCardOnlyWhileTheUpdateInfoAllowsIt) {
    // The flag is set before the shop is opened, because the tiles are built from it at creation.
    GGGameData::sharedGameData()->m_CanBuyOneXManCard = false;
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTile(51010022), nullptr);
    ASSERT_NE(shop->GetTile(51010020), nullptr);
    ASSERT_NE(shop->GetTile(51010021), nullptr);
    EXPECT_EQ(shop->GetTile(51010020)->getPosition().x, 96);
    EXPECT_EQ(shop->GetTile(51010021)->getPosition().x, 284);
    // The tiles are 284 - 96 = 188 apart, and the width follows from their number: 2 * 188 + 10 =
    // 386 here and 3 * 188 + 10 = 574 with the single card added.
    EXPECT_EQ(shop->GetScrollView(kTreasureTypeCard)->getContainer()->getContentSize().width, 386);
    shop->removeFromParent();

    GGGameData::sharedGameData()->m_CanBuyOneXManCard = true;
    // A new popup is created because the changed flag must be read again. It is never added to the
    // scene; its tiles exist right after create.
    TreasurePopup* again = TreasurePopup::create(kTreasureTypeCard);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetTile(51010022), nullptr);
    EXPECT_EQ(again->GetScrollView(kTreasureTypeCard)->getContainer()->getContentSize().width, 574);
}

TEST_F(ShopBoardTest, GemPacksShowTheirPricesAndASaleBadgeUntilFirstBought) {
    // The fixture account has bought the first pack.
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(showsText(shop, "0.99"));
    EXPECT_TRUE(showsText(shop, "4.99"));
    EXPECT_EQ(shop->GetSaleBadge(1), nullptr);
    for (int tile = 2; tile <= 5; ++tile) {
        // The assertion stops the test before a missing badge is dereferenced on the next line,
        // and the message names the tile.
        ASSERT_NE(shop->GetSaleBadge(tile), nullptr) << tile;
        EXPECT_TRUE(shop->GetSaleBadge(tile)->isVisible());
    }
    EXPECT_TRUE(showsText(shop->GetSaleBadge(2), Text(40030019)));
}

TEST_F(ShopBoardTest, TheCloseButtonTellsTheOpenerAndClosesUnlessBusy) {
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The shop keeps only a pointer to this local object, so the shop must be closed, or its
    // delegate changed, before the test returns.
    Opener opener;
    shop->SetDelegate(&opener);
    shop->SetBusy(true);
    // Calling the callback directly goes past the touch handling, so the shop staying open shows
    // that the callback itself respects the busy state.
    shop->closeCallBack(shop->GetCloseButton());
    EXPECT_EQ(Shop(), shop) << "busy: it stays open";
    EXPECT_EQ(opener.closes, 0) << "and the opener hears of no close";
    // The reward check is made even though the close was refused.
    EXPECT_EQ(JavaCalls("CheckReward"), 1u);
    backKey();
    EXPECT_EQ(Shop(), shop);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 1);

    shop->SetBusy(false);
    // The same button works once the shop is no longer busy, and the opener hears of exactly one
    // close.
    tap(shop->GetCloseButton());
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(opener.closes, 1);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

TEST_F(ShopBoardTest, TheBackKeyClosesTheShopOnceAndOnlyTheTopPopupWithIt) {
    TreasurePopup* shop = OpenShopOn(kTreasureTypeGold);
    ASSERT_NE(shop, nullptr);
    Opener opener;
    shop->SetDelegate(&opener);
    // Touching a pack puts the purchase confirmation on top of the shop as its child, so there are
    // two popups for the back key to work through.
    tap(shop->GetTile(51010001));
    ASSERT_NE(shop->getChildByTag(kTagBuyPopup), nullptr);
    seconds(0.25);
    backKey();
    EXPECT_EQ(shop->getChildByTag(kTagBuyPopup), nullptr) << "the confirmation closes first";
    EXPECT_EQ(Shop(), shop);
    EXPECT_EQ(opener.closes, 0);
    // With the confirmation gone, the shop is the top popup, and this second key closes it and
    // tells the opener.
    backKey();
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(opener.closes, 1);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

TEST_F(ShopBoardTest, ClosingOnTheReadySceneFindsNoReadySceneHereAndStillAsksForAnAdByTheRate) {
    // With the rate at 100, the expectation below depends only on the account's Reserve1: one ad
    // request when it is nonzero, none when it is zero.
    GGGameData::sharedGameData()->m_mapAdmobRate[2] = 100;
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    tap(shop->GetCloseButton());
    EXPECT_EQ(JavaCalls("ShowAd"), account().Reserve1 ? 1u : 0u);
    EXPECT_EQ(JavaCalls("CheckReward"), 1u);
}

} // namespace
} // namespace shop_test

namespace shop_test {
namespace {

// No child of the shop is attached with parent type 3 or answers OK, CANCEL or NO; the answers still give
// the shop its input back.
TEST_F(ShopBoardTest, TheUnusedChildAnswersGiveTheMenusBack) {
    TreasurePopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Switching the menus off first gives the answers something to restore; otherwise the checks
    // would pass without them.
    shop->SetMenuActive(false);
    eng::MenuItem* standard = eng::MenuItem::create();
    // The tag of the sender decides the outcome: with this one the menu is enabled again but still
    // takes no touches, while the close button, sent next, restores the touches too.
    standard->setTag(kTagPopupStandardButton);
    shop->DelegateClosePopup(standard);
    EXPECT_TRUE(shop->GetButtonMenu()->isEnabled());
    EXPECT_TRUE(shop->GetScrollView(shop->GetTab())->isTouchEnabled());
    EXPECT_FALSE(shop->GetButtonMenu()->isTouchEnabled()) << "no shortage popup on the opener";
    shop->DelegateClosePopup(shop->GetCloseButton());
    EXPECT_TRUE(shop->GetButtonMenu()->isTouchEnabled());

    // The three answers share one signature, so pointers to them can run through the same checks.
    // Each accepts a null sender.
    for (void (TreasurePopup::*answer)(eng::Ref*) :
         {&TreasurePopup::DelegateClosePopupWithOK, &TreasurePopup::DelegateClosePopupWithCANCEL,
          &TreasurePopup::DelegateClosePopupWithNO}) {
        // The menus are switched off again in each pass, so that one answer cannot pass on the
        // work of the one before.
        shop->SetMenuActive(false);
        (shop->*answer)(nullptr);
        EXPECT_TRUE(shop->GetButtonMenu()->isEnabled());
        EXPECT_TRUE(shop->GetButtonMenu()->isTouchEnabled());
    }
}

} // namespace
} // namespace shop_test
