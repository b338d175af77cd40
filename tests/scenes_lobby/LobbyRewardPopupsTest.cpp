/*
 * Plays the lobby's reward popups through to their close, with real touches and server requests.
 * One test follows the start-up queue from daily reward to attendance to gem sale; the other opens
 * the puzzle board from the lobby and finishes a set on it. Both watch the same lobby state: the
 * count of child popups, and the menu, which must stay off until nothing is open or waiting. Timed
 * waits let ticks and animations pass before the next touch.
 */
#include "LobbyTest.h"

#include "app/PopupTypes.h"
#include "app/ScrollMenu.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/DailyRewardPopup.h"
#include "popups/social/NewEventPopup.h"
#include "popups/social/PuzzlePopup.h"
#include "scenes/XManCardSelectPopup.h"

namespace {

using lobby_test::CompleteSet;
using lobby_test::LobbyTest;

// These first two points are touched as they are, in screen coordinates.
const eng::Vec2 kClown(480, 229);
const eng::Vec2 kPuzzleTable(267, 191);
// These two are in the puzzle popup's frame space and must go through convertToWorldSpace() before
// a touch.
const eng::Vec2 kPuzzleBack(45, 40);
const eng::Vec2 kFirstBoardButton(197, 47);

class LobbyRewardPopupsTest : public LobbyTest {
protected:
    // Gives null when no popup is open, when more than one is, or when the single one has another
    // type. A non-null result therefore also proves that nothing else is open.
    template <class P> P* openPopup() const {
        const std::vector<BasePopup*> open = popups();
        return open.size() == 1 ? dynamic_cast<P*>(open[0]) : nullptr;
    }

    // Opened as the start-up queue opens its popups: centred, on the lobby, the lobby hearing how it closes.
    void expectQueued(BasePopup* popup) const {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetParentType(), POPUP_PARENT_SCENE);
        EXPECT_EQ(popup->GetDelegate(), lobby());
        EXPECT_EQ(popup->getZOrder(), kPopupZOrder);
        EXPECT_EQ(lobby()->m_nChildPopupCount, 1);
        EXPECT_FALSE(menuOn());
    }

    // A loose piece of the board's strip.
    static eng::MenuItem* loosePiece(PuzzlePopup* puzzle, long id) {
        return find<eng::MenuItem>(puzzle, [id](eng::MenuItem* item) {
            // The tag alone is not enough: the parent must be the scrolling strip, which rules out
            // items elsewhere in the popup with the same number.
            return item->getTag() == id && dynamic_cast<ScrollMenu*>(item->getParent());
        });
    }
};

// The daily reward, then the day's attendance, then the gem sale: each waits for the one before to close,
// and the lobby's menu comes back only after the last.
TEST_F(LobbyRewardPopupsTest, TheDailyRewardThenTheAttendanceOpenFirstAndEachIsPlayedToItsClose) {
    account().ShowSelectReward = 1;
    account().AttendanceClaimable = 1;
    account().GemSale = 2;
    // One sum over all three currencies catches a reward credited directly, whichever currency it
    // comes in.
    const int moneyBefore = account().Gold + account().Gem + account().Bulra;
    enterLobby();
    EXPECT_FALSE(menuOn());

    seconds(1.0);
    auto* pick = openPopup<DailyRewardPopup>();
    ASSERT_NO_FATAL_FAILURE(expectQueued(pick));
    seconds(0.3);
    tapAt(kClown);
    ASSERT_TRUE(awaitRequests("select_dailyreward.do"));
    EXPECT_EQ(account().ShowSelectReward, 0);
    // Long enough for two further ticks, in which the queue must not open the attendance over the
    // pick.
    seconds(2.5);
    EXPECT_EQ(openPopup<DailyRewardPopup>(), pick) << "the next waits while the pick is open";
    tapAt(eng::Vec2(480, 320));
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(menuOn()) << "the attendance still waits";

    seconds(1.0);
    auto* calendar = openPopup<AttendancePopup>();
    ASSERT_NO_FATAL_FAILURE(expectQueued(calendar));
    // The frame moves while it opens; a touch sent before its actions end could miss the claim
    // button.
    ASSERT_TRUE(framesUntil([&] { return calendar->GetFrame()->getNumberOfRunningActions() == 0; }));
    tap(calendar->GetClaimButton());
    ASSERT_TRUE(awaitRequests("attendance_reward.do"));
    EXPECT_EQ(account().AttendanceClaimable, 0);
    seconds(1.0);
    // The reveal is a child of the calendar, so it is searched for there. Closing it leaves the
    // calendar open, to be closed on its own.
    auto* reveal = find<XManCardSelectPopup>(calendar);
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->isVisible());
    ASSERT_NO_FATAL_FAILURE(closeReveal(reveal));
    EXPECT_EQ(find<XManCardSelectPopup>(calendar), nullptr);
    tapClose(calendar);
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(menuOn()) << "the gem sale still waits";

    seconds(1.0);
    auto* sale = openPopup<NewEventPopup>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetType(), 99);
    // This notice closes by a touch on a spot of its picture, given in frame coordinates.
    tapAt(sale->GetFrame()->convertToWorldSpace(eng::Vec2(648, 429)));
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_EQ(account().Gold + account().Gem + account().Bulra, moneyBefore) << "both wait in the gift box";
    // Two more ticks show that the queue has run out.
    seconds(2.0);
    EXPECT_TRUE(popups().empty());
}

TEST_F(LobbyRewardPopupsTest, ThePuzzleTableOpensTheBoardWhoseFullSetStandsInTheTavernAfterItCloses) {
    // Leaves set 0 unfinished with piece 32 loose on the strip; placing that piece below completes
    // the set.
    CompleteSet(0, 31);
    enterLobby();
    tapAt(kPuzzleTable);
    auto* puzzle = openPopup<PuzzlePopup>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetParentType(), POPUP_PARENT_SCENE);
    // No delegate is set, unlike for queued popups, yet the lobby must still get its menu and its
    // count back once the board closes.
    EXPECT_EQ(puzzle->GetDelegate(), nullptr);
    EXPECT_EQ(puzzle->getZOrder(), kPopupZOrder);
    EXPECT_TRUE(puzzle->GetDimLayer()->isVisible());
    EXPECT_FALSE(lobby()->isTouchEnabled());
    EXPECT_FALSE(menuOn());
    EXPECT_EQ(effectsPlayed(SoundEffUiNames[0]), 1);
    seconds(0.6);

    // The board in view is the highest the account holds pieces of.
    tapAt(puzzle->GetFrame()->convertToWorldSpace(kFirstBoardButton));
    ASSERT_EQ(puzzle->GetCurrentBoard(), 1);
    tap(loosePiece(puzzle, 32));
    ASSERT_TRUE(awaitRequests("set_puzzleitem.do"));
    // Placing the last piece leads to a second request, for the set's reward, and the card reveal
    // opens after it.
    ASSERT_TRUE(awaitRequests("reward_puzzle.do"));
    ASSERT_TRUE(framesUntil([puzzle] { return find<XManCardSelectPopup>(puzzle) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(closeReveal(find<XManCardSelectPopup>(puzzle)));
    EXPECT_FALSE(lobby()->isTouchEnabled()) << "still under the board";

    tapAt(puzzle->GetFrame()->convertToWorldSpace(kPuzzleBack));
    seconds(0.4);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_TRUE(menuOn());
    // The test makes no RefreshProps() call: closing the board is enough for the lobby to put up
    // the new prop.
    EXPECT_NE(
        find<eng::Sprite>(lobby(), [](eng::Sprite* sprite) { return showsFrame(sprite, "Pub_prop_01.png"); }),
        nullptr)
        << "the set completed on the board";
    tap(item(10));
    EXPECT_EQ(popups().size(), 1u) << "the lobby's buttons work again";
}

} // namespace
