/*
 * Checks the X-Man showcase: which picture and star each place shows, the effect for a new level,
 * closing, and the answer of a purchase confirmation laid over it. Most tests open it by a tap in
 * the lobby and wait for the slide-in to end. Levels count as seen when the previous level equals
 * the current one; SetUp makes them equal, so a test that wants the effect has to set up a
 * difference itself. Closing is checked in two stages, as the badge is cleared at once while the
 * popup stays until its slide has ended.
 */
#include "XmanPopupsTest.h"

#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "popups/cards_shop/XManBookPopup.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>

namespace xman_popups {
namespace {

// Only the bare sound name: EffectsPlayed adds the slash in front and the extension behind.
const std::string kUnlockSound = SoundEffPlayNames[88];
const eng::Vec2 kWoodenDoll(61, 153);

// Both numbers are padded to two digits: slot 4 at level 5 gives xman_showcase_04_05.png.
std::string Picture(int slot, int level) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "xman_showcase_%02d_%02d.png", slot, level);
    return frame;
}

// The star depends on the level alone, so all places at level 3 share xman_showcase_star_03.png.
std::string Star(int level) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "xman_showcase_star_%02d.png", level);
    return frame;
}

class XManBookPopupTest : public XmanPopupsTest {
protected:
    void SetUp() override {
        XmanPopupsTest::SetUp();
        // Every level the fixture account holds has been seen already.
        for (auto& [base, xman] : account().XmanInfoMap) {
            // Without this, a fixture X-Man with a lower previous level would play the unlock
            // effect, and the sound counts below would be off.
            xman.XManPrevLevel = xman.XManLevel;
        }
        // The badge has to start at 1, or the tests could not tell a close that clears it from one
        // that leaves it alone.
        account().LobbyXmanBadge = 1;
        RunLobby();
    }

    // Opens the showcase by a tap at the lobby's wooden doll and lets its board come down.
    XManBookPopup* OpenShowcase() {
        tapAt(kWoodenDoll);
        seconds(XManBookPopup::kSlideInSeconds + 0.1);
        return Showcase();
    }
    // Searches the lobby anew on each call, so it turns null once the showcase has been removed,
    // while a pointer kept by a test does not.
    XManBookPopup* Showcase() const { return find<XManBookPopup>(Lobby()); }

    // The level-1 row of an X-Man lies at its base index plus 1, so 72000900 has its row at
    // 72000901. Indexing the map creates the rows that are absent and keeps the other fields of
    // those that exist.
    static void GiveEveryXmanAFusionRow() {
        GGGameData* data = GGGameData::sharedGameData();
        for (int slot = 0; slot < XManBookPopup::kSlotCount; ++slot) {
            XManMixInfo& row = data->m_mapXManMixInfo[GGGameData::GetAllienceXmanBaseIndexBySlot(slot) + 1];
            row.XManIdx = GGGameData::GetAllienceXmanBaseIndexBySlot(slot) + 1;
        }
    }

    // A previous level below the level marks it as not yet shown. Call this before the showcase is
    // created, since the effect is decided when it opens.
    static void OwnAtLevel(int slot, int level, int previousLevel) {
        XmanInfo& xman = account().XmanInfoMap[GGGameData::GetAllienceXmanBaseIndexBySlot(slot)];
        xman.XManBaseIdx = GGGameData::GetAllienceXmanBaseIndexBySlot(slot);
        xman.XManLevel = level;
        xman.XManPrevLevel = previousLevel;
    }
};

TEST_F(XManBookPopupTest, TheFixtureAccountsCollectionStandsAtItsPlaces) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    // The board's resting place once the slide-in is over; the closing test measures its upward
    // movement from y 320.
    EXPECT_EQ(showcase->GetFrame()->getPosition(), eng::Vec2(480, 320));
    struct Seen {
        int slot;
        int level;
    };
    for (const Seen& owned : {Seen{0, 3}, Seen{1, 2}, Seen{4, 5}, Seen{6, 1}}) {
        SCOPED_TRACE(owned.slot);
        EXPECT_TRUE(ShowsFrame(showcase->GetPicture(owned.slot), Picture(owned.slot, owned.level)));
        EXPECT_TRUE(ShowsFrame(showcase->GetStar(owned.slot), Star(owned.level)));
        EXPECT_TRUE(showcase->GetSlotItem(owned.slot)->isEnabled());
    }
    // Not owned but sold (a fusion row): the level-0 picture, no star.
    EXPECT_TRUE(ShowsFrame(showcase->GetPicture(2), Picture(2, 0)));
    EXPECT_EQ(showcase->GetStar(2), nullptr);
    EXPECT_TRUE(showcase->GetSlotItem(2)->isEnabled());
    // Neither owned nor in the fusion table: an empty place.
    EXPECT_EQ(showcase->GetPicture(9), nullptr);
    EXPECT_FALSE(showcase->GetSlotItem(9)->isEnabled());
    EXPECT_EQ(showcase->GetPicture(0)->getPosition(), eng::Vec2(731, 502));
    EXPECT_EQ(showcase->GetStar(0)->getPosition(), eng::Vec2(731, 450));
    // SetUp marked all levels as seen, so opening a collection that holds four X-Men must stay
    // silent.
    EXPECT_EQ(EffectsPlayed(kUnlockSound), 0);
}

TEST_F(XManBookPopupTest, AnAccountWithoutZuziShowsTwentyLevelZeroPicturesAndNoEffect) {
    account().XmanInfoMap.clear();
    // With no X-Man owned, a place is filled only if it has a fusion row; otherwise it would stay
    // empty, as slot 9 does for the fixture account.
    GiveEveryXmanAFusionRow();
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    for (int slot = 0; slot < XManBookPopup::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(ShowsFrame(showcase->GetPicture(slot), Picture(slot, 0)));
        EXPECT_TRUE(showcase->GetPicture(slot)->isVisible());
        EXPECT_EQ(showcase->GetStar(slot), nullptr);
    }
    EXPECT_EQ(EffectsPlayed(kUnlockSound), 0);
}

TEST_F(XManBookPopupTest, ANewLevelPlaysItsUnlockAndCrossFadeOnTheFirstOpeningOnly) {
    OwnAtLevel(8, 1, 0);
    GiveEveryXmanAFusionRow();
    // Opened directly, because OpenShowcase first waits for the slide-in, and the state before the
    // effect has to be seen here.
    XManBookPopup* showcase = XManBookPopup::create();
    OpenOnLobby(showcase);
    EXPECT_EQ(EffectsPlayed(kUnlockSound), 1);
    EXPECT_FALSE(showcase->GetPicture(8)->isVisible()) << "the new picture waits for the effect";
    EXPECT_TRUE(showcase->GetPreviousPicture(8)->isVisible());
    EXPECT_TRUE(ShowsFrame(showcase->GetPreviousPicture(8), Picture(8, 0)));
    EXPECT_TRUE(ShowsFrame(showcase->GetPicture(8), Picture(8, 1)));
    // The level is recorded as seen on opening, not at the end of the effect; this is what keeps
    // the second opening quiet.
    EXPECT_EQ(GGGameData::sharedGameData()->GetOwnedXmanInfoByBaseIndex(72000900)->XManPrevLevel, 1);

    // After these 2.6 seconds the cross-fade is complete: the new picture is at opacity 255 and
    // the old one at 0.
    seconds(1.0 + 1.5 + 0.1);
    EXPECT_TRUE(showcase->GetPicture(8)->isVisible());
    EXPECT_EQ(showcase->GetPicture(8)->getOpacity(), 255);
    EXPECT_EQ(showcase->GetPreviousPicture(8)->getOpacity(), 0) << "the old picture has faded out";

    tap(showcase->GetCloseButton());
    seconds(XManBookPopup::kSlideOutSeconds + 0.1);
    ASSERT_EQ(Showcase(), nullptr);
    XManBookPopup* again = OpenShowcase();
    ASSERT_NE(again, nullptr);
    // The count runs over the whole test, so an unchanged 1 means that the second opening played
    // nothing.
    EXPECT_EQ(EffectsPlayed(kUnlockSound), 1);
    EXPECT_TRUE(again->GetPicture(8)->isVisible());
    EXPECT_FALSE(again->GetPreviousPicture(8)->isVisible());
    EXPECT_TRUE(ShowsFrame(again->GetPicture(8), Picture(8, 1)));
}

TEST_F(XManBookPopupTest, TappingASlotOrTheHiddenUpgradeButtonChangesNothing) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    ASSERT_FALSE(showcase->GetUpgradeButton()->isVisible());
    tap(showcase->GetSlotItem(0));
    // The hidden button is not tapped through its node but by a point on the screen, the way a
    // player's finger would hit it.
    tapAt(eng::Vec2(857, 40));
    EXPECT_EQ(Showcase(), showcase);
    EXPECT_FALSE(showcase->IsClosing());
    EXPECT_EQ(showcase->GetChildPopupCount(), 0);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 1);
    // Closing clears the badge as soon as it starts, so a badge still at 1 confirms that neither
    // tap began a close.
    EXPECT_EQ(account().LobbyXmanBadge, 1);
}

TEST_F(XManBookPopupTest, ClosingSlidesTheBoardUpWithTheBadgeAlreadyClearedAndCountsOnce) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    ASSERT_EQ(Lobby()->m_nChildPopupCount, 1);
    tap(showcase->GetCloseButton());
    EXPECT_EQ(account().LobbyXmanBadge, 0) << "cleared when the slide starts";
    EXPECT_TRUE(showcase->IsClosing());
    EXPECT_FALSE(showcase->GetDimLayer()->isVisible());
    frames(4);
    EXPECT_EQ(Showcase(), showcase) << "still there while it slides";
    EXPECT_GT(showcase->GetFrame()->getPosition().y, 320);
    // A second close, by the back key and by the button, during the slide.
    backKey();
    tap(showcase->GetCloseButton());
    // Four frames of the slide have already run, so its full length from here is enough to see it
    // end.
    seconds(XManBookPopup::kSlideOutSeconds);
    EXPECT_EQ(Showcase(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0) << "the lobby counts the showcase closed once";
}

TEST_F(XManBookPopupTest, TheBackKeyClosesItTheSameWay) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    backKey();
    EXPECT_EQ(account().LobbyXmanBadge, 0);
    // The back key starts the same slide, so right after it the badge is cleared but the showcase
    // is still in the lobby.
    EXPECT_EQ(Showcase(), showcase);
    seconds(XManBookPopup::kSlideOutSeconds + 0.1);
    EXPECT_EQ(Showcase(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
}

// No screen opens a confirmation over the showcase; were one to answer, the price is checked and a
// shortage leads to the shop's hero-card tab.
TEST_F(XManBookPopupTest, AConfirmationsAnswerChecksTheLevelOnePriceAndAShortageLeadsToTheShop) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    account().Gold = 400;
    BuyPopup* confirmation = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                              kPopupContentsXman, 72000201);
    ASSERT_NE(confirmation, nullptr);
    confirmation->setPosition(kPopupCenterX, kPopupCenterY);
    confirmation->SetDelegate(showcase);
    // OpenOnLobby does not fit here, as it makes the lobby the parent. The showcase has to be
    // parent and delegate at once, so that the answer reaches it and the next popups open on it.
    confirmation->SetParentType(showcase, POPUP_PARENT_POPUP);
    showcase->addChild(confirmation, kPopupZOrder);
    confirmation->ClosePopupWithYES(confirmation);
    ASSERT_TRUE(framesUntil([&] { return showcase->getChildByTag(kTagNotEnoughPopup) != nullptr; }));
    auto* shortage = dynamic_cast<NotEnoughPopup*>(showcase->getChildByTag(kTagNotEnoughPopup));
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->GetKind(), kNotEnoughGold);
    EXPECT_EQ(shortage->GetAmount(), 600) << "the level-1 fusion row's 1,000 gold less the 400 owned";

    // Accepting the shortage goes on to the shop, which is again looked for under the showcase and
    // not directly in the lobby.
    shortage->ClosePopupWithYES(shortage);
    ASSERT_TRUE(framesUntil([&] { return find<TreasurePopup>(showcase) != nullptr; }));
    EXPECT_EQ(find<TreasurePopup>(showcase)->GetTab(), kTreasureTypeCard);
}

TEST_F(XManBookPopupTest, AnAffordableXmanOpensNothing) {
    XManBookPopup* showcase = OpenShowcase();
    ASSERT_NE(showcase, nullptr);
    BuyPopup* confirmation = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                              kPopupContentsXman, 72000201);
    confirmation->setPosition(kPopupCenterX, kPopupCenterY);
    confirmation->SetDelegate(showcase);
    confirmation->SetParentType(showcase, POPUP_PARENT_POPUP);
    showcase->addChild(confirmation, kPopupZOrder);
    confirmation->ClosePopupWithOK(confirmation);
    // framesUntil can wait for a popup to appear but not for one to stay away, so a fixed half
    // second has to pass before the checks.
    seconds(0.5);
    EXPECT_EQ(showcase->getChildByTag(kTagNotEnoughPopup), nullptr);
    EXPECT_EQ(find<TreasurePopup>(showcase), nullptr);
    EXPECT_EQ(showcase->GetChildPopupCount(), 0);
}

} // namespace
} // namespace xman_popups
