#pragma once

// One puzzle piece the account owns.
struct PuzzleItemInfo {
    // The piece id: board b (0 to 3) holds b x 1000 + 1 up to b x 1000 + its size.
    long PuzzleItemIdx = 0;
    int PuzzleItemNum = 0;
    // Non-zero once the player has placed the piece on its board.
    int IsSet = 0;
};
