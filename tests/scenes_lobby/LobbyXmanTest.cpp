/*
 * Opens two popups from the lobby by tapping screen positions, then closes them by their own
 * buttons. Both tests hold the lobby to the same bargain: the popup sits at kPopupZOrder with the
 * scene as its parent, it is counted in m_nChildPopupCount, and the main menu stays off until the
 * count is back to 0.
 */
#include "LobbyTest.h"

#include "app/PopupTypes.h"
#include "popups/cards_shop/CardUpgradePopup.h"
#include "popups/cards_shop/XManBookPopup.h"

namespace {

using lobby_test::LobbyTest;

const eng::Vec2 kWoodenDoll(61, 153);
const eng::Vec2 kTopBarCardButton(559, 597);

TEST_F(LobbyTest, TheWoodenDollSlidesTheShowcaseDownAndItsCloseGivesTheLobbyBack) {
    // Set so that the 0 expected after the close tap proves the visit cleared it.
    account().LobbyXmanBadge = 1;
    PubScene* pub = enterLobby();
    tapAt(kWoodenDoll);
    ASSERT_EQ(popups().size(), 1u);
    auto* showcase = dynamic_cast<XManBookPopup*>(popups()[0]);
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->getZOrder(), kPopupZOrder);
    EXPECT_EQ(showcase->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_EQ(showcase->GetDelegate(), nullptr);
    EXPECT_EQ(pub->m_nChildPopupCount, 1);
    EXPECT_FALSE(pub->isTouchEnabled());
    EXPECT_FALSE(menuOn());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 1);
    EXPECT_GT(showcase->GetFrame()->getPosition().y, 320) << "it comes down from above the screen";

    ASSERT_TRUE(untilAtRest(showcase));
    EXPECT_EQ(showcase->GetFrame()->getPosition(), eng::Vec2(480, 320));
    tap(showcase->GetCloseButton());
    EXPECT_EQ(account().LobbyXmanBadge, 0);
    // The showcase stays a child of the lobby while it slides out, so the check waits for the
    // slide plus a 0.1 s margin.
    seconds(XManBookPopup::kSlideOutSeconds + 0.1);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
    EXPECT_TRUE(menuOn());
}

TEST_F(LobbyTest, TheTopBarsCardButtonOpensTheFusionScreen) {
    PubScene* pub = enterLobby();
    tapAt(kTopBarCardButton);
    auto* fusion = dynamic_cast<CardUpgradePopup*>(pub->getChildByTag(kTagCardUpgradePopup));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->getZOrder(), kPopupZOrder);
    EXPECT_EQ(fusion->GetParentType(), POPUP_PARENT_SCENE);
    EXPECT_TRUE(fusion->GetDimLayer()->isVisible());
    EXPECT_EQ(pub->m_nChildPopupCount, 1);
    EXPECT_FALSE(menuOn());
    // One face per owned card of the fixture account.
    EXPECT_EQ(fusion->GetInventory().size(), account().XmanCardInfoMap.size());

    ASSERT_TRUE(untilAtRest(fusion));
    // No slide to wait out here: the screen is gone as soon as the tap returns.
    tap(fusion->GetCloseButton());
    EXPECT_EQ(pub->getChildByTag(kTagCardUpgradePopup), nullptr);
    EXPECT_EQ(pub->m_nChildPopupCount, 0);
    EXPECT_TRUE(menuOn());
}

} // namespace
