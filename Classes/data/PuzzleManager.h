#pragma once

#include "data/PuzzleItemInfo.h"

#include <map>

// The account's picture-puzzle pieces on four boards ("sets" 0 to 3 of 32, 50, 72 and 128 pieces),
// each an ordered map from piece id to the owned piece. The account reply refills them (Init, then
// SetPuzzleItemInfo per piece); the puzzle board reads them in order and marks placed pieces itself.
// Process-wide, created on first use and kept to the end. Main thread only.
class PuzzleManager {
public:
    static constexpr int kSetCount = 4;
    using PieceMap = std::map<long, PuzzleItemInfo>;

    // Created on first call, with the four maps empty.
    static PuzzleManager* sharedPuzzleManager();
    ~PuzzleManager();

    PuzzleManager(const PuzzleManager&) = delete;
    PuzzleManager& operator=(const PuzzleManager&) = delete;

    // Empties the four maps.
    void Init();
    // Kept for the callers' teardown; the manager lives to the end of the process.
    void Release();

    // Into the set chosen by id (up to 999 set 0, 1001-1999 set 1, 2001-2999 set 2, any other id set 3).
    // An owned piece takes only the new count and stays placed or loose; a new one is stored whole.
    void SetPuzzleItemInfo(const PuzzleItemInfo& info);
    // Some owned piece of some set is not placed yet (the lobby's puzzle badge).
    bool IsNewPuzzleItem() const;
    // The set holds at least its size of pieces and every one is placed; false outside 0 to 3.
    bool IsSetComplete(int set) const;
    // The boards to show: 4 when set 3 holds a piece, else 3 when set 2 does, else 2 when set 1 does, else 1.
    int GetShowPuzzleCount() const;
    // A random id, not yet owned, of the first set holding fewer pieces than its size; 0 when the
    // draws hit owned pieces (set 0 tries 5 times, set 1 three times, sets 2 and 3 once) or every set
    // is full. Draws from eng::Random.
    long GetPuzzleItemIdx() const;

    // The pieces of a set in id order; null outside 0 to 3.
    PieceMap* GetPuzzleSet(int set);
    const PieceMap* GetPuzzleSet(int set) const;

    // The set a piece id belongs to, by the ranges of SetPuzzleItemInfo.
    static int GetSetOfPiece(long id);
    // Pieces on a board: 32, 50, 72, 128; 0 outside 0 to 3.
    static int GetSetSize(int set);

private:
    PuzzleManager() = default;

    PieceMap m_mapPuzzle[kSetCount];
};
