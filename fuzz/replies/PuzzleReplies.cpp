// The puzzle board's replies: the last piece of the first board placed, and the full board's reward.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "data/PuzzleManager.h"
#include "popups/social/PuzzlePopup.h"

namespace {

constexpr long kLastPiece = 32;

// Board 1 in view, its last piece loose or, for a full board, placed (the completion effect then plays).
PuzzlePopup* OpenBoard(BaseScene* scene, bool full) {
    PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    puzzles->Init();
    for (long id = 1; id <= kLastPiece; ++id) {
        puzzles->SetPuzzleItemInfo(PuzzleItemInfo{id, 1, id < kLastPiece || full ? 1 : 0});
    }
    PuzzlePopup* puzzle = PuzzlePopup::create();
    if (puzzle) {
        scene->addChild(puzzle);
    }
    return puzzle;
}

void SetPuzzleItem(BaseScene* scene, std::string_view body) {
    if (PuzzlePopup* puzzle = OpenBoard(scene, false)) {
        puzzle->SetPuzzle(kLastPiece, eng::Vec2(40, 38));
        puzzle->Response_SetPuzzleItem(nullptr, fuzzing::Reply(body));
        // The landing and, for a full board, the completion effect.
        fuzzing::RunFrames(90);
    }
}

void RewardPuzzle(BaseScene* scene, std::string_view body) {
    if (PuzzlePopup* puzzle = OpenBoard(scene, true)) {
        puzzle->Response_RewardPuzzle(nullptr, fuzzing::Reply(body));
        // The reveal at the end of the completion effect.
        fuzzing::RunFrames(60);
    }
}

const fuzzing::RegisterReply kSetPuzzleItem("set_puzzleitem", SetPuzzleItem);
const fuzzing::RegisterReply kRewardPuzzle("reward_puzzle", RewardPuzzle);

} // namespace
