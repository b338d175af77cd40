/*
 * Checks the daily training offer that the lobby opens by itself when the account carries the
 * training result flag. The first suite tests the table that maps a day of the month to three
 * X-Men, without a screen. The others set the clock and the flag, start the lobby and follow the
 * chosen card through the loading scene into the battle and back. The flag decides whether the
 * next lobby start offers training again: starting a battle and the back key keep it, the close
 * button clears it.
 */
#include "HeroAccount.h"
#include "XmanPopupsTest.h"

#include "app/GGButtonItem.h"
#include "app/PopupTypes.h"
#include "battle/PausePopup.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/DailyTrainingTable.h"
#include "popups/cards_shop/XManTrainingPopup.h"
#include "resources/Sprite.h"

#include <string>

namespace xman_popups {
namespace {

struct DayCase {
    int day;
    DailyTrainingTable::Row offer;
};

class DailyTrainingTableTest : public testing::TestWithParam<DayCase> {};

TEST_P(DailyTrainingTableTest, TheDayOfTheMonthChoosesItsRow) {
    EXPECT_EQ(DailyTrainingTable::ForDay(GetParam().day), GetParam().offer);
}

// The table has 15 rows, so day 16 equals day 1 and day 30 equals day 15. Plain wrapping would
// give day 31 the first row; the last case makes sure that it gets the eighth.
INSTANTIATE_TEST_SUITE_P(Days, DailyTrainingTableTest,
                         testing::Values(DayCase{1, {72002001, 72000701, 72001601}},
                                         DayCase{15, {72001901, 72000901, 72000801}},
                                         // The second half of the month starts the table again.
                                         DayCase{16, {72002001, 72000701, 72001601}},
                                         DayCase{30, {72001901, 72000901, 72000801}},
                                         // The 31st has no row of its own: it takes row 8.
                                         DayCase{31, {72001401, 72000301, 72001601}}));

class XManTrainingPopupTest : public XmanPopupsTest {
protected:
    // The lobby right after a training battle, with its offer open.
    XManTrainingPopup* LobbyAfterTraining() {
        // The flag must be set before the lobby runs, because the lobby decides at its start
        // whether to open the offer.
        account().XManTrainingResult = 1;
        RunLobby();
        return Offer();
    }
    // During loading and battle no lobby is running; null in that case lets framesUntil poll this
    // until the lobby is back.
    XManTrainingPopup* Offer() const { return Lobby() ? find<XManTrainingPopup>(Lobby()) : nullptr; }

    // The battle the start leads to, through the loading scene.
    PlayScene* AwaitBattle() {
        // Six seconds cover most of the loading scene, and the polling waits for the rest. The
        // result is null if no battle appears, so callers have to check it.
        seconds(6);
        return framesUntil([&] { return runningLayer<PlayScene>() != nullptr; }) ? runningLayer<PlayScene>()
                                                                                 : nullptr;
    }
};

TEST_F(XManTrainingPopupTest, OnTheThirtyFirstTheOfferIsTheEighthRowWithTheFirstCardChosen) {
    SetDayOfMonth(31);
    XManTrainingPopup* offer = LobbyAfterTraining();
    ASSERT_NE(offer, nullptr);
    const int xmen[] = {72001401, 72000301, 72001601};
    const char* const pictures[] = {"herocard_hero_14.png", "herocard_hero_03.png", "herocard_hero_16.png"};
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        ASSERT_NE(offer->GetCard(card), nullptr);
        // The card's tag carries the index of its X-Man, which becomes the selected index when the
        // card is chosen.
        EXPECT_EQ(offer->GetCard(card)->getTag(), xmen[card]);
        // The picture number is the X-Man's own: 72001401 shows herocard_hero_14.png and 72000301
        // shows herocard_hero_03.png.
        EXPECT_NE(
            find<eng::Sprite>(offer, [&](eng::Sprite* sprite) { return ShowsFrame(sprite, pictures[card]); }),
            nullptr);
    }
    for (const char* name : {"Jolt", "Miko", "Loopy", "Start", "Locked", "Reach the level to enter."}) {
        EXPECT_TRUE(showsText(offer, name)) << name;
    }
    EXPECT_EQ(offer->m_nSelectedXmanIndex, 72001401);
    ASSERT_NE(offer->GetMarker(), nullptr);
    EXPECT_EQ(offer->GetMarker()->getPosition(), eng::Vec2(84, 173));
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 1);
}

TEST_F(XManTrainingPopupTest, TheChosenCardTrainsThroughTheLoadingSceneAndTheLobbyOffersItAgainAfterwards) {
    // Day 8 uses the same row as day 31 above, so the second card is 72000301. The day has to be
    // set before the lobby builds the offer.
    SetDayOfMonth(8);
    testing_support::WriteSkillBoardSheet(writable.path(),
                                          {"play_button_stop_n.png", "play_button_stop_c.png"});
    XManTrainingPopup* offer = LobbyAfterTraining();
    ASSERT_NE(offer, nullptr);
    tap(offer->GetCard(1));
    EXPECT_EQ(offer->m_nSelectedXmanIndex, 72000301);
    // The marker moves with the choice, from x 84 at the first card to x 233 at the second.
    EXPECT_EQ(offer->GetMarker()->getPosition(), eng::Vec2(233, 173));
    tap(offer->GetStartButton());
    EXPECT_EQ(account().XManTrainingIdx, 72000301);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, kStageKind_Training);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 1);

    PlayScene* battle = AwaitBattle();
    ASSERT_NE(battle, nullptr) << "the loading scene leads into the training battle";
    // Leaving the battle from its pause popup.
    ASSERT_TRUE(framesUntil([&] { return battle->pauseButton && battle->pauseButton->isVisibleInTree(); }));
    tap(battle->pauseButton);
    auto* pause = dynamic_cast<PausePopup*>(battle->getChildByTag(PlayScene::kTagPausePopup));
    ASSERT_NE(pause, nullptr);
    tap(find<GGButtonItem>(pause, [](GGButtonItem* button) { return showsText(button, "Yes"); }));
    ASSERT_TRUE(framesUntil([&] { return Offer() != nullptr; })) << "back in the lobby, the offer again";
    // The flag has outlasted the battle, which is why the offer is open again.
    EXPECT_EQ(account().XManTrainingResult, 1);

    tap(ButtonTagged(Offer(), kTagPopupCloseButton));
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(account().XManTrainingResult, 0);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
    // A fresh lobby start is needed here, since an offer that is gone from the current lobby says
    // nothing about the next one.
    RunLobby();
    EXPECT_EQ(Offer(), nullptr) << "once closed, the next lobby start offers no training";
}

TEST_F(XManTrainingPopupTest, StartWithTheFirstCardUntouchedTrainsThatCard) {
    // Day 16 starts the table again, so the first card is 72002001, the one expected when no card
    // is tapped.
    SetDayOfMonth(16);
    XManTrainingPopup* offer = LobbyAfterTraining();
    ASSERT_NE(offer, nullptr);
    tap(offer->GetStartButton());
    EXPECT_EQ(account().XManTrainingIdx, 72002001);
    EXPECT_NE(AwaitBattle(), nullptr);
    EXPECT_EQ(account().XManTrainingResult, 1) << "starting keeps the flag";
}

// No day is set, as closing works alike for all rows. Unlike the close button, the back key leaves
// the flag at 1, so the next lobby start would offer the training again.
TEST_F(XManTrainingPopupTest, TheBackKeyClosesTheOfferButKeepsTheFlag) {
    XManTrainingPopup* offer = LobbyAfterTraining();
    ASSERT_NE(offer, nullptr);
    backKey();
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Lobby()->m_nChildPopupCount, 0);
    EXPECT_EQ(account().XManTrainingResult, 1);
}

} // namespace
} // namespace xman_popups
