#pragma once

#include "base/Geometry.h"

// Where each piece of the four puzzle boards sits on the puzzle popup's full-screen frame: piece n of board
// b (the piece id (b - 1) x 1000 + n) in slot n, the slots counted row by row from the top left. The board
// is drawn and a placed piece flies by the same tables.
class PuzzleSlots {
public:
    // False, leaving `at` alone, for a board outside 1 to 4 or a slot outside 1 to its size.
    static bool Point(int board, int slot, eng::Vec2& at);
};
