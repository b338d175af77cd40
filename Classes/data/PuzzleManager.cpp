/*
 * Keeps the owned puzzle pieces in one ordered map per board and answers questions about them with
 * the rule table below. When a piece is stored, its id alone picks the map. The reward draw goes
 * the other way, from a board's rule to an id that is not owned yet. Storing a piece again leaves
 * its placed flag alone, so that flag changes through the maps GetPuzzleSet hands out.
 */
#include "data/PuzzleManager.h"

#include "base/Random.h"

namespace {

// One board: its size, its first piece id, and how many draws a reward gets on it.
struct SetRule {
    int size;
    long firstId;
    int tries;
};

// The row number is the set number, so the order must match GetSetOfPiece. Set 1 covers ids 1001
// to 1001 + 50 - 1 = 1050.
constexpr SetRule kSets[PuzzleManager::kSetCount] = {
    {32, 1, 5},
    {50, 1001, 3},
    {72, 2001, 1},
    {128, 3001, 1},
};

bool IsSetIndex(int set) {
    return set >= 0 && set < PuzzleManager::kSetCount;
}

} // namespace

PuzzleManager* PuzzleManager::sharedPuzzleManager() {
    static PuzzleManager* instance = nullptr;
    if (!instance) {
        instance = new PuzzleManager();
        instance->Init();
    }
    return instance;
}

PuzzleManager::~PuzzleManager() {
    Init();
}

void PuzzleManager::Init() {
    for (PieceMap& pieces : m_mapPuzzle) {
        pieces.clear();
    }
}

void PuzzleManager::Release() {}

// The result is a valid map index for any id, which lets SetPuzzleItemInfo index without a check.
// Ids between the ranges, such as 1000 or 2000, fall through to set 3.
int PuzzleManager::GetSetOfPiece(long id) {
    if (id <= 999) {
        return 0;
    }
    if (id >= 1001 && id <= 1999) {
        return 1;
    }
    if (id >= 2001 && id <= 2999) {
        return 2;
    }
    return 3;
}

int PuzzleManager::GetSetSize(int set) {
    return IsSetIndex(set) ? kSets[set].size : 0;
}

void PuzzleManager::SetPuzzleItemInfo(const PuzzleItemInfo& info) {
    PieceMap& pieces = m_mapPuzzle[GetSetOfPiece(info.PuzzleItemIdx)];
    auto owned = pieces.find(info.PuzzleItemIdx);
    if (owned != pieces.end()) {
        owned->second.PuzzleItemNum = info.PuzzleItemNum;
    } else {
        pieces.emplace(info.PuzzleItemIdx, info);
    }
}

bool PuzzleManager::IsNewPuzzleItem() const {
    for (const PieceMap& pieces : m_mapPuzzle) {
        for (const auto& entry : pieces) {
            if (entry.second.IsSet == 0) {
                return true;
            }
        }
    }
    return false;
}

bool PuzzleManager::IsSetComplete(int set) const {
    if (!IsSetIndex(set)) {
        return false;
    }
    const PieceMap& pieces = m_mapPuzzle[set];
    if (pieces.size() < static_cast<std::size_t>(kSets[set].size)) {
        return false;
    }
    for (const auto& entry : pieces) {
        if (entry.second.IsSet == 0) {
            return false;
        }
    }
    return true;
}

int PuzzleManager::GetShowPuzzleCount() const {
    // Stops before set 0, because the first board is shown even when it is empty.
    for (int set = kSetCount - 1; set > 0; --set) {
        if (!m_mapPuzzle[set].empty()) {
            return set + 1;
        }
    }
    return 1;
}

long PuzzleManager::GetPuzzleItemIdx() const {
    for (int set = 0; set < kSetCount; ++set) {
        const SetRule& rule = kSets[set];
        const PieceMap& pieces = m_mapPuzzle[set];
        if (pieces.size() >= static_cast<std::size_t>(rule.size)) {
            continue;
        }
        for (int attempt = 0; attempt < rule.tries; ++attempt) {
            // On set 1 a remainder of 49 gives 49 + 1001 = 1050, the last piece.
            const long id = eng::Random::next() % rule.size + rule.firstId;
            if (pieces.count(id) == 0) {
                return id;
            }
        }
        // Missed draws end the search instead of moving on to the next board, so a nearly full
        // board often yields nothing.
        return 0;
    }
    return 0;
}

PuzzleManager::PieceMap* PuzzleManager::GetPuzzleSet(int set) {
    return IsSetIndex(set) ? &m_mapPuzzle[set] : nullptr;
}

const PuzzleManager::PieceMap* PuzzleManager::GetPuzzleSet(int set) const {
    return IsSetIndex(set) ? &m_mapPuzzle[set] : nullptr;
}
