/*
 * Presses the top bar's buttons by calling their callbacks and checks the popup each one opens. An
 * open popup is counted by its scene and takes the touch from the scene's menus; closing it gives
 * the touch back and lowers the count. Account values and tutorial progress are set before the
 * call, as they decide which tab the shop shows and whether it opens at all.
 */
#include "SceneTestSupport.h"

#include "app/LevelInfoPopup.h"
#include "app/PopupTypes.h"
#include "nodes/Layer.h"
#include "popups/cards_shop/CardUpgradePopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/PubScene.h"

namespace {

using Op = eng::AudioEngine::Op;

class TopBarButtonsTest : public SceneTest {
protected:
    // An empty list counts as touchable, so a false result also proves that the scene has at least
    // one extra menu.
    static bool extraMenusTouchable(const BaseScene* scene) {
        for (const GGMenu* menu : scene->m_vExtraMenu) {
            if (!menu->isTouchEnabled()) {
                return false;
            }
        }
        return true;
    }
};

// Minutes left until each free offer, where 0 means ready now. With 5 and 0 only the gem is free
// and its tab opens; with 0 and 0 the card tab wins, and it is also the choice when neither is
// ready.
struct ShopTabCase {
    int freeCardMinutes;
    int freeGemMinutes;
    kTreasureType tab;
};

class ShopTabTest : public TopBarButtonsTest, public ::testing::WithParamInterface<ShopTabCase> {};

TEST_P(ShopTabTest, OpensOnTheGemTabOnlyWhenOnlyTheFreeGemIsReady) {
    account().CanFreeXManCardMin = GetParam().freeCardMinutes;
    account().CanFreeGemMin = GetParam().freeGemMinutes;
    ProbeScene* scene = run(ProbeScene::make(1));
    scene->menuChargeCallback(nullptr);
    auto* shop = dynamic_cast<TreasurePopup*>(scene->getChildByTag(kTagTreasurePopup));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTab(), GetParam().tab);
    EXPECT_EQ(shop->getZOrder(), kPopupZOrder);
    EXPECT_EQ(shop->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(scene->m_nChildPopupCount, 1);
    EXPECT_EQ(audioCallsOf(Op::PlayEffect), 1) << "the click";
}

INSTANTIATE_TEST_SUITE_P(FreeOffers, ShopTabTest,
                         ::testing::Values(ShopTabCase{5, 0, kTreasureTypeGem},
                                           ShopTabCase{0, 0, kTreasureTypeCard},
                                           ShopTabCase{0, 5, kTreasureTypeCard},
                                           ShopTabCase{5, 5, kTreasureTypeCard}));

TEST_F(TopBarButtonsTest, ShopWaitsForTheStageMapsFirstTutorial) {
    loadTutorials();
    ProbeScene* scene = ProbeScene::make(1);
    // Set before the scene runs, so that no tutorial is showing when the shop is pressed, as the
    // assertion below confirms. The refusal then comes from the unfinished tutorial and not from
    // one on screen.
    scene->m_nPendingTutorialMask = -1;
    run(scene);
    ASSERT_FALSE(TutorialManager::GetInstance()->IsTutorial());
    scene->menuChargeCallback(nullptr);
    EXPECT_EQ(scene->getChildByTag(kTagTreasurePopup), nullptr);

    TutorialManager::GetInstance()->SkipTutorial(0, 2);
    scene->menuChargeCallback(nullptr);
    EXPECT_NE(scene->getChildByTag(kTagTreasurePopup), nullptr);
}

TEST_F(TopBarButtonsTest, CardButtonOpensTheFusionPopupModallyAndItsCloseClearsTheBadge) {
    account().TopBarCardBadge = 1;
    ProbeScene* scene = run(ProbeScene::make(3));
    scene->menuXmanBookCallback(nullptr);
    auto* popup = dynamic_cast<CardUpgradePopup*>(scene->getChildByTag(kTagCardUpgradePopup));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetDimLayer()->isVisible());
    EXPECT_FALSE(extraMenusTouchable(scene));
    EXPECT_FALSE(scene->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(scene->m_nChildPopupCount, 1);

    popup->ClosePopup(popup);
    EXPECT_EQ(account().TopBarCardBadge, 0);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
    EXPECT_TRUE(extraMenusTouchable(scene));
    // Closing clears the account's badge value at once, but the picture on the bar follows with
    // the next frame.
    frames(1);
    EXPECT_FALSE(scene->m_pCardBadge->isVisible());
}

// Uses the real lobby instead of a probe layer and finds the popup by its type among the children.
// The lobby's main menu must stay off for as long as the popup is open.
TEST_F(TopBarButtonsTest, LevelButtonTakesTheOpenersOwnTouchUntilItCloses) {
    eng::Scene* holder = PubScene::scene();
    director().runWithScene(holder);
    frames(1);
    auto* lobby = dynamic_cast<PubScene*>(holder->getChildByTag(kSceneLayerPub));
    ASSERT_NE(lobby, nullptr);
    lobby->menuLevelCallback(nullptr);
    LevelInfoPopup* popup = nullptr;
    for (eng::Node* child : lobby->getChildren()) {
        popup = popup ? popup : dynamic_cast<LevelInfoPopup*>(child);
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), kPopupZOrder);
    EXPECT_EQ(popup->GetPopupSize().width, 491);
    EXPECT_EQ(popup->GetPopupSize().height, 418);
    EXPECT_FALSE(lobby->m_pMainMenu->isTouchEnabled());

    popup->ClosePopup(popup);
    EXPECT_TRUE(lobby->m_pMainMenu->isTouchEnabled());
    EXPECT_EQ(lobby->m_nChildPopupCount, 0);
}

} // namespace
