/*
 * Plays through the puzzle board popup: it slides in over the lobby, a tapped loose piece flies
 * from the strip to its slot, and it counts as placed when set_puzzleitem.do succeeds. The last
 * piece of a board then sends reward_puzzle.do, whose reward is revealed after the completion
 * effect. Flight and network run side by side, so many tests fix which of them ends first by
 * holding replies or delivering them in flight. Pieces live in the shared PuzzleManager and have
 * to be prepared before their board is shown. IsAnimationLocked() covers the flight and its click
 * effect, IsBusy() an outstanding request.
 */
#include "RewardsTest.h"

#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "data/PuzzleManager.h"
#include "input/MenuItem.h"
#include "popups/social/PuzzlePopup.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "scenes/XManCardSelectPopup.h"

#include <string>
#include <vector>

namespace {

using social_test::ReplyFault;
using social_test::RewardsTest;

// The frame's children are told apart by tag: 12345 is the strip, 10002 the second board's
// picture, and a placed piece carries its own id. A new tag has to stay clear of these.
constexpr int kStrip = 12345;
const eng::Vec2 kBack(45, 40);
// Boards count from 1, so board n is entry n - 1.
const eng::Vec2 kBoardButtons[] = {{197, 47}, {281, 47}, {365, 47}, {452, 47}};
const eng::Vec2 kCentre(480, 320);

class PuzzlePopupTest : public RewardsTest {
protected:
    void SetUp() override {
        // The base fixture goes first, so the settings below are the ones that last. The badge
        // starts at 0 so that a reward raising it to 1 can be seen. The two texts get known
        // patterns, which turn into captions such as "Set 20 - Board 2" and "30 Gems".
        RewardsTest::SetUp();
        account().NewMailBadge = 0;
        SetText(34010125, "Set %d - Board %d");
        SetText(34010139, "%s Gems");
    }
    PuzzlePopup* openPuzzle() {
        tap(lobby()->puzzleButton);
        // Waits out the slide, after which the frame rests at kCentre.
        seconds(0.6f);
        return puzzle();
    }
    PuzzlePopup* puzzle() const { return popup<PuzzlePopup>(); }
    eng::Node* frame() const { return puzzle()->GetFrame(); }
    GGScrollView* strip() const { return dynamic_cast<GGScrollView*>(frame()->getChildByTag(kStrip)); }
    // The loose pieces the strip shows, left to right.
    std::vector<int> loosePieces() const {
        // A loose piece is a menu item tagged with its id. Hidden items are skipped, so the result
        // is what the player sees, whereas loosePiece() finds an item whether it is visible or
        // not.
        std::vector<int> pieces;
        walk(strip()->getContainer(), [&](eng::Node* node) {
            auto* item = dynamic_cast<eng::MenuItem*>(node);
            if (item && item->isVisibleInTree()) {
                pieces.push_back(item->getTag());
            }
        });
        return pieces;
    }
    eng::MenuItem* loosePiece(int id) const {
        return find<eng::MenuItem>(strip()->getContainer(),
                                   [id](eng::MenuItem* item) { return item->getTag() == id; });
    }
    // The piece's sprite on its board, or null.
    eng::Node* placedPiece(int id) const { return frame()->getChildByTag(id); }
    eng::MenuItem* boardButton(int board) const { return buttonAt(frame(), kBoardButtons[board - 1]); }
    eng::MenuItem* backButton() const { return buttonAt(frame(), kBack); }
    void showBoard(int board) { tap(boardButton(board)); }
    // Searches the set that the id belongs to and gives null when the piece is not in it. The
    // pointer leads into the manager's own map, so it must not be kept across a change that
    // removes the entry.
    static const PuzzleItemInfo* Piece(long id) {
        const PuzzleManager::PieceMap* pieces =
            PuzzleManager::sharedPuzzleManager()->GetPuzzleSet(PuzzleManager::GetSetOfPiece(id));
        const auto piece = pieces->find(id);
        return piece == pieces->end() ? nullptr : &piece->second;
    }
    // Board 1 with all its pieces owned, all but the last placed.
    static void OneMissingPieceOnBoardOne(bool lastPlaced = false) {
        for (long id = 1; id <= 32; ++id) {
            // By default piece 31 is set and piece 32 is not; with lastPlaced all 32 are set.
            // IsSet is written again on the stored entry, so the flag holds whatever
            // SetPuzzleItemInfo() does with a piece that was already there. Piece 1003 is
            // untouched, so the popup still opens on board 2 and tests have to switch to board 1.
            PuzzleManager::sharedPuzzleManager()->SetPuzzleItemInfo(
                PuzzleItemInfo{id, 1, id < 32 || lastPlaced});
            PuzzleManager::sharedPuzzleManager()->GetPuzzleSet(0)->at(id).IsSet = id < 32 || lastPlaced;
        }
    }
    void placePiece(int id) { tap(loosePiece(id)); }
    // Frames until the flying piece and its click effect are over.
    bool landed() {
        return framesUntil([this] { return !puzzle()->IsAnimationLocked(); });
    }
};

TEST_F(PuzzlePopupTest, ItSlidesInOnTheHighestBoardWithItsLoosePiecesInTheStrip) {
    // Tapped here without openPuzzle(), whose wait would already have finished the slide that the
    // next check wants to see at its start.
    tap(lobby()->puzzleButton);
    ASSERT_NE(puzzle(), nullptr);
    EXPECT_EQ(puzzle()->GetPopupPosition(), eng::Vec2(0, 320)) << "from the left edge";
    seconds(0.6f);
    EXPECT_EQ(frame()->getPosition(), kCentre);
    EXPECT_EQ(puzzle()->GetCurrentBoard(), 2) << "piece 1003 opens the second board";
    EXPECT_FALSE(boardButton(2)->isEnabled());
    EXPECT_TRUE(boardButton(1)->isEnabled());
    EXPECT_TRUE(boardButton(4)->isEnabled());
    EXPECT_NE(frame()->getChildByTag(10002), nullptr);
    EXPECT_TRUE(showsText(frame(), "Set 20 - Board 2"));
    EXPECT_EQ(loosePieces(), (std::vector<int>{1003}));
    EXPECT_EQ(loosePiece(1003)->getPosition(), eng::Vec2(40, 38));
    EXPECT_FLOAT_EQ(loosePiece(1003)->getScale(), 0.6f);
    EXPECT_EQ(strip()->getContainer()->getContentSize(), eng::Size(422, 66));
    EXPECT_FALSE(lobby()->isTouchEnabled()) << "the lobby waits under the board";
}

TEST_F(PuzzlePopupTest, ABoardButtonShowsThatBoardsPlacedAndLoosePieces) {
    openPuzzle();
    showBoard(1);
    EXPECT_EQ(puzzle()->GetCurrentBoard(), 1);
    EXPECT_FALSE(boardButton(1)->isEnabled());
    EXPECT_TRUE(boardButton(2)->isEnabled());
    ASSERT_NE(placedPiece(1), nullptr);
    EXPECT_EQ(placedPiece(1)->getPosition(), eng::Vec2(141.5f, 501.5f));
    EXPECT_EQ(loosePieces(), (std::vector<int>{2, 5}));
    // Place i in the strip, counted from 0, is at x = 80 * i + 40. Piece 5 is second, so 80 * 1 +
    // 40 = 120. The scale goes with the board: 0.5 here, 0.6 on board 2.
    EXPECT_EQ(loosePiece(5)->getPosition(), eng::Vec2(120, 38));
    EXPECT_FLOAT_EQ(loosePiece(5)->getScale(), 0.5f);
    EXPECT_TRUE(showsText(frame(), "Set 10 - Board 1"));
    // The old board's picture stays under the new one; its pieces go.
    EXPECT_NE(frame()->getChildByTag(10002), nullptr);
    showBoard(2);
    EXPECT_EQ(placedPiece(1), nullptr);
    EXPECT_EQ(loosePieces(), (std::vector<int>{1003}));
}

TEST_F(PuzzlePopupTest, APlacedPieceFliesToItsSlotAndCountsOnceTheServerAgrees) {
    // With the reply held the landing comes first, which separates what the flight changes from
    // what the server's agreement changes.
    server.holdAnswers("set_puzzleitem.do");
    openPuzzle();
    showBoard(1);
    placePiece(2);
    EXPECT_EQ(loosePieces(), (std::vector<int>{5})) << "the tapped piece leaves the strip";
    ASSERT_NE(placedPiece(2), nullptr) << "it flies";
    EXPECT_TRUE(puzzle()->IsAnimationLocked());
    EXPECT_FALSE(backButton()->isEnabled());
    // Nothing else moves while it flies.
    showBoard(2);
    // Piece 5 must stay in the strip, and the single request found below shows that this tap sent
    // nothing.
    placePiece(5);
    tap(backButton());
    EXPECT_EQ(puzzle()->GetCurrentBoard(), 1);
    EXPECT_TRUE(loosePiece(5)->isVisible());

    ASSERT_TRUE(server.waitForRequests("set_puzzleitem.do", 1));
    const auto sent = requestsOf("set_puzzleitem.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("puzzleitemidx"), "2");
    EXPECT_EQ(sent[0].fields.at("loginkey"), "7731");
    ASSERT_TRUE(landed());
    EXPECT_EQ(placedPiece(2)->getPosition(), eng::Vec2(236, 508));
    EXPECT_TRUE(backButton()->isEnabled()) << "once its click effect is over";
    EXPECT_EQ(soundsPlayed(SoundEffUiNames[6]), 1);
    EXPECT_EQ(Piece(2)->IsSet, 0) << "not placed before the server agrees";

    server.releaseHeld();
    settle();
    EXPECT_EQ(Piece(2)->IsSet, 1);
    EXPECT_EQ(loosePieces(), (std::vector<int>{5}));
    // Piece 5 is still loose, so the board is not full and no reward is claimed.
    EXPECT_EQ(server.requestCount("reward_puzzle.do"), 0u);
    tap(backButton());
    seconds(0.4f);
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby()->isTouchEnabled());
}

// A refusal that comes while the piece flies, or after it has landed.
struct RefusalCase {
    const char* label;
    bool afterLanding;
};

// Each case pairs a moment of refusal with a kind of failed reply, so the test reads its parameter
// as a tuple.
class PuzzleRefusalTest : public PuzzlePopupTest,
                          public ::testing::WithParamInterface<std::tuple<RefusalCase, ReplyFault>> {};

TEST_P(PuzzleRefusalTest, ARefusedPieceGoesBackToTheStrip) {
    const bool afterLanding = std::get<0>(GetParam()).afterLanding;
    const ReplyFault& fault = std::get<1>(GetParam());
    openPuzzle();
    showBoard(1);
    if (afterLanding) {
        // Held until the piece is down, when the fault is set, so the refusal meets a landed
        // piece. In the other case the fault is in place from the start and the reply is handed in
        // during the flight.
        server.holdAnswers("set_puzzleitem.do");
    } else {
        fault.ApplyTo(server, "set_puzzleitem.do");
    }
    placePiece(2);
    if (afterLanding) {
        ASSERT_TRUE(landed());
        fault.ApplyTo(server, "set_puzzleitem.do");
        ASSERT_TRUE(awaitRequests("set_puzzleitem.do"));
    } else {
        // A failed ASSERT inside a helper returns from that helper alone; this macro ends the test
        // as well. The lock must still be on afterwards, otherwise the refusal did not come in
        // flight.
        ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
        EXPECT_TRUE(puzzle()->IsAnimationLocked()) << "refused in flight";
        ASSERT_TRUE(landed());
    }
    ASSERT_NE(faultMessage(fault, puzzle()), nullptr);
    EXPECT_EQ(Piece(2)->IsSet, 0);
    EXPECT_EQ(placedPiece(2), nullptr);
    EXPECT_EQ(loosePieces(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(puzzle()->IsBusy());
    EXPECT_TRUE(backButton()->isEnabled());
    // When the message belongs to the board, the same piece is tried again without the fault and
    // must go through, which shows that the refusal left no lock behind. The wait is for 2 because
    // the refused request counts too.
    if (!fault.onLobby) {
        server.clearFault("set_puzzleitem.do");
        placePiece(2);
        ASSERT_TRUE(awaitRequests("set_puzzleitem.do", 2));
        ASSERT_TRUE(landed());
        EXPECT_EQ(Piece(2)->IsSet, 1);
    }
    tap(backButton());
    seconds(0.4f);
    EXPECT_EQ(puzzle(), nullptr);
}

// Shared by both refusal suites below.
const RefusalCase kRefusals[] = {{"InFlight", false}, {"AfterLanding", true}};

// Runs both moments with each fault. The name joins the two labels, with InFlight or AfterLanding
// in front, since Google Test needs every case to have its own name.
INSTANTIATE_TEST_SUITE_P(Faults, PuzzleRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals),
                                            ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001))),
                         [](const ::testing::TestParamInfo<std::tuple<RefusalCase, ReplyFault>>& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    std::get<1>(info.param).label;
                         });

class PuzzleRefusalMessageTest : public PuzzlePopupTest, public ::testing::WithParamInterface<RefusalCase> {};

// Before the player answers the refusal's message the returned piece stays where it is, whether the strip
// was rebuilt under the message (after the landing) or before it (in flight).
TEST_P(PuzzleRefusalMessageTest, TheReturnedPieceWaitsUnderTheRefusalsMessage) {
    openPuzzle();
    showBoard(1);
    if (GetParam().afterLanding) {
        server.holdAnswers("set_puzzleitem.do");
        placePiece(2);
        ASSERT_TRUE(landed());
        server.answerErrorCode("set_puzzleitem.do", 100);
        ASSERT_TRUE(awaitRequests("set_puzzleitem.do"));
    } else {
        server.answerErrorCode("set_puzzleitem.do", 100);
        placePiece(2);
        ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
        ASSERT_TRUE(landed());
    }
    // Error code 100 brings up this message on the board, and the pointer is kept to check later
    // that the same message is still open.
    MessagePopup* refused = message(puzzle(), 40010001);
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(loosePieces(), (std::vector<int>{2, 5}));
    // A tap under the message must do nothing: the request count stays at 1 and the strip keeps
    // pieces 2 and 5.
    placePiece(2);
    settle();
    EXPECT_EQ(server.requestCount("set_puzzleitem.do"), 1u);
    EXPECT_EQ(loosePieces(), (std::vector<int>{2, 5}));
    EXPECT_EQ(message(puzzle(), 40010001), refused) << "the message still waits for its answer";

    answer(refused);
    // The fault has to go before the second try, or that would be refused as well.
    server.clearFault("set_puzzleitem.do");
    placePiece(2);
    ASSERT_TRUE(awaitRequests("set_puzzleitem.do", 2)) << "the strip takes taps again";
    ASSERT_TRUE(landed());
    EXPECT_EQ(Piece(2)->IsSet, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, PuzzleRefusalMessageTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.label; });

TEST_F(PuzzlePopupTest, TheLastPieceOfABoardClaimsItsRewardWhichShowsAfterTheCompletionEffect) {
    OneMissingPieceOnBoardOne();
    openPuzzle();
    showBoard(1);
    EXPECT_EQ(loosePieces(), (std::vector<int>{32}));
    const int gemsBefore = account().Gem;
    placePiece(32);
    // Both replies within the flight, as on a quick connection.
    ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
    ASSERT_NO_FATAL_FAILURE(deliverReplies("reward_puzzle.do"));
    const auto sent = requestsOf("reward_puzzle.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("puzzlekind"), "1");
    EXPECT_EQ(account().NewMailBadge, 1);
    // Both replies are in while the piece still flies, so the 30 is kept here. It goes back to 0
    // by the time the reveal shows it.
    EXPECT_EQ(puzzle()->GetPendingReward(), 30);
    EXPECT_EQ(reveal(puzzle()), nullptr) << "the effect first";

    ASSERT_TRUE(landed());
    ASSERT_TRUE(framesUntil([this] { return reveal(puzzle()) != nullptr; }));
    EXPECT_EQ(captions(reveal(puzzle())), "Puzzle piece\n30 Gems");
    EXPECT_EQ(puzzle()->GetPendingReward(), 0);
    EXPECT_EQ(soundsPlayed(SoundEffUiNames[11]), 1);
    EXPECT_EQ(account().Gem, gemsBefore) << "the gems are in the gift box";
    closeReveal(reveal(puzzle()));
    tap(backButton());
    seconds(0.4f);
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
}

TEST_F(PuzzlePopupTest, AConfirmationAfterTheLandingStillPlaysTheCompletionEffect) {
    OneMissingPieceOnBoardOne();
    // The opposite order to the test above: the piece lands first and both replies come later. The
    // landing is over by then, so the completion effect and the reveal have to follow from the
    // replies.
    server.holdAnswers("set_puzzleitem.do");
    openPuzzle();
    showBoard(1);
    placePiece(32);
    ASSERT_TRUE(landed());
    server.releaseHeld();
    ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
    ASSERT_NO_FATAL_FAILURE(deliverReplies("reward_puzzle.do"));
    ASSERT_TRUE(framesUntil([this] { return reveal(puzzle()) != nullptr; }));
    EXPECT_EQ(captions(reveal(puzzle())), "Puzzle piece\n30 Gems");
}

TEST_F(PuzzlePopupTest, AFullBoardShownAgainPlaysItsEffectWithoutAReveal) {
    // All 32 pieces are placed in advance, so nothing is tapped and no reward is claimed.
    OneMissingPieceOnBoardOne(true);
    openPuzzle();
    showBoard(1);
    EXPECT_TRUE(loosePieces().empty());
    // The effect can show one of four frames at a given moment, so finding any of them counts.
    const auto effectShown = [this] {
        for (const char* effect :
             {"Fx_gain_05_01.png", "Fx_gain_05_02.png", "Fx_gain_05_03.png", "Fx_gain_05_04.png"}) {
            if (spriteOfFrame(frame(), effect)) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(framesUntil(effectShown));
    // The effect has to be seen before its end is awaited, as it is also absent before it starts.
    // Two more frames then give a reveal the chance to appear.
    ASSERT_TRUE(framesUntil([&] { return !effectShown(); }));
    frames(2);
    EXPECT_EQ(reveal(puzzle()), nullptr);
    EXPECT_EQ(server.requestCount("reward_puzzle.do"), 0u);
}

TEST_F(PuzzlePopupTest, WhileTheRewardIsAskedForTheBoardStaysOpen) {
    OneMissingPieceOnBoardOne();
    server.holdAnswers("reward_puzzle.do");
    openPuzzle();
    showBoard(1);
    placePiece(32);
    ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
    ASSERT_TRUE(landed());
    ASSERT_TRUE(server.waitForRequests("reward_puzzle.do", 1));
    ASSERT_TRUE(puzzle()->IsBusy());
    // The landing has ended the animation lock, so it is the outstanding request that keeps the
    // board open. Other tests find the popup gone 0.4 seconds after this tap, so a frame still at
    // the centre means the tap was refused.
    tap(backButton());
    seconds(0.4f);
    ASSERT_NE(puzzle(), nullptr) << "a busy board does not slide out";
    EXPECT_EQ(frame()->getPosition(), kCentre);
    server.releaseHeld();
    settle();
    tap(backButton());
    seconds(0.4f);
    EXPECT_EQ(puzzle(), nullptr);
}

class PuzzleRewardFaultTest : public PuzzlePopupTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(PuzzleRewardFaultTest, AFailedRewardShowsNoReveal) {
    OneMissingPieceOnBoardOne();
    // The fault hits the reward alone. Placing the piece succeeds and is kept, while the pending
    // reward and the badge must stay at 0.
    GetParam().ApplyTo(server, "reward_puzzle.do");
    openPuzzle();
    showBoard(1);
    placePiece(32);
    ASSERT_NO_FATAL_FAILURE(deliverReplies("set_puzzleitem.do"));
    ASSERT_NO_FATAL_FAILURE(deliverReplies("reward_puzzle.do"));
    ASSERT_NE(faultMessage(GetParam(), puzzle()), nullptr);
    EXPECT_EQ(Piece(32)->IsSet, 1) << "the piece itself was placed";
    EXPECT_EQ(puzzle()->GetPendingReward(), 0);
    EXPECT_EQ(account().NewMailBadge, 0);
    ASSERT_TRUE(landed());
    // Waits a full second past the landing so that a late reveal would be caught as well.
    seconds(1);
    EXPECT_EQ(reveal(puzzle()), nullptr);
    EXPECT_FALSE(puzzle()->IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Faults, PuzzleRewardFaultTest,
                         ::testing::ValuesIn(social_test::ReplyFaults(100, 40010001)),
                         social_test::FaultName);

TEST_F(PuzzlePopupTest, WithoutPiecesTheFirstBoardShowsAnEmptyStrip) {
    // Init() leaves the manager without pieces. The popup then has no highest piece to choose a
    // board by and falls back to board 1.
    PuzzleManager::sharedPuzzleManager()->Init();
    openPuzzle();
    EXPECT_EQ(puzzle()->GetCurrentBoard(), 1);
    EXPECT_TRUE(loosePieces().empty());
    EXPECT_EQ(strip()->getContainer()->getContentSize(), eng::Size(422, 66));
    // The back key slides it out as its back button does.
    backKey();
    seconds(0.4f);
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby()->isTouchEnabled());
}

TEST_F(PuzzlePopupTest, TheStripIsAsWideAsItsViewWhateverThePieces) {
    // Eight more loose pieces join 2 and 5, which makes ten. At 80 apart they take up 800, while
    // the container stays 422 wide. Piece 17 is last, at place 9, so its x is 9 * 80 + 40 = 760,
    // past the container's edge.
    for (long id = 10; id < 18; ++id) {
        PuzzleManager::sharedPuzzleManager()->SetPuzzleItemInfo(PuzzleItemInfo{id, 1, 0});
    }
    openPuzzle();
    showBoard(1);
    EXPECT_EQ(loosePieces().size(), 10u);
    EXPECT_EQ(strip()->getContainer()->getContentSize(), eng::Size(422, 66));
    EXPECT_EQ(loosePiece(17)->getPosition(), eng::Vec2(9 * 80 + 40, 38));
}

TEST_F(PuzzlePopupTest, TheBoardStepsWrapAroundTheFourBoards) {
    openPuzzle();
    // Each row holds a direction and the board expected after it. From board 2 the steps go back
    // to 1, back past the first to 4, on past the last to 1, then to 2 and 3. Each row starts
    // where the one before ended, so their order matters.
    const int steps[][2] = {{-1, 1}, {-1, 4}, {+1, 1}, {+1, 2}, {+1, 3}};
    for (const auto& step : steps) {
        if (step[0] < 0) {
            // The handlers are called directly with a null sender, so the steps do not depend on a
            // button being on screen.
            puzzle()->PrevBtnCallback(nullptr);
        } else {
            puzzle()->NextBtnCallback(nullptr);
        }
        EXPECT_EQ(puzzle()->GetCurrentBoard(), step[1]);
        EXPECT_FALSE(boardButton(step[1])->isEnabled());
    }
    // Board 1 was shown twice on the way, and its placed piece must not remain on board 3.
    EXPECT_EQ(placedPiece(1), nullptr) << "board 1's pieces left with it";
}

} // namespace
