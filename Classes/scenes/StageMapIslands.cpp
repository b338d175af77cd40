/*
 * Works out from castle progress, account level and limit levels which map islands are visible and
 * which one is to play its unlock effect. Both entry points start from an all-hidden Reveal and
 * fill it through Show and Unlock, which ignore indexes outside the map, so the arithmetic may
 * yield -1 for the first castles.
 */
#include "scenes/StageMapIslands.h"

#include <algorithm>

namespace {

// Castles 1 to 100 open an island every five castles, the door castles every ten.
constexpr int kFirstDoorIsland = 19;
constexpr int kLastAreaCastle = 100;
constexpr int kAreaCastles = 5;
constexpr int kDoorAreaCastles = 10;

// Gives the castle that opens an island: island 0 gives 6, 18 gives 96, 19 gives 101 and 20 gives
// 111.
int AreaCastleOf(int island) {
    return island < kFirstDoorIsland ? kAreaCastles * island + 6
                                     : kLastAreaCastle + 1 + kDoorAreaCastles * (island - kFirstDoorIsland);
}

} // namespace

StageMapIslands::Reveal StageMapIslands::Empty(int islandCount) {
    Reveal reveal;
    reveal.shown.assign(static_cast<std::size_t>(std::max(islandCount, 0)), false);
    return reveal;
}

void StageMapIslands::Show(Reveal& reveal, int first, int last) {
    // Indexes that come out negative (castles 2 to 5) or past the map name no island.
    const int count = static_cast<int>(reveal.shown.size());
    for (int k = std::max(first, 0); k <= last && k < count; ++k) {
        reveal.shown[static_cast<std::size_t>(k)] = true;
    }
}

void StageMapIslands::Unlock(Reveal& reveal, int island) {
    if (island >= 0 && island < static_cast<int>(reveal.shown.size())) {
        reveal.unlock = island;
    }
}

StageMapIslands::Reveal StageMapIslands::ForOpenedCastles(int newestCastle, int level, bool areaEffect,
                                                          int islandCount, const LimitLevel& limit) {
    Reveal reveal = Empty(islandCount);
    int first = 0;
    // Castle 23 gives 22 / 5 - 1 = 3, the island of castles 21 to 25. Castles 1 to 5 give -1, so
    // the loop does not run.
    int last = (newestCastle - 1) / kAreaCastles - 1;
    if (newestCastle > kLastAreaCastle) {
        Show(reveal, 0, kFirstDoorIsland - 1);
        first = kFirstDoorIsland;
        last = (newestCastle - kLastAreaCastle - 1) / kDoorAreaCastles + kFirstDoorIsland;
    }
    last = std::min(last, islandCount - 1);
    for (int island = first; island <= last; ++island) {
        const int islandLimit = limit(AreaCastleOf(island));
        const bool open = areaEffect ? islandLimit < level : islandLimit <= level;
        if (!open) {
            if (areaEffect && islandLimit == level) {
                Unlock(reveal, island);
            }
            // The walk ends at the first closed island, even if a later one has a lower limit.
            break;
        }
        Show(reveal, island, island);
    }
    return reveal;
}

StageMapIslands::Reveal StageMapIslands::ForPendingCastle(int index, int level, int castleLimit,
                                                          int islandCount) {
    Reveal reveal = Empty(islandCount);
    int areaIsland = 0;
    bool opensArea = false;
    if (index < kLastAreaCastle) {
        // Index 20 (castle 21) opens island 3; index 22 lies inside it. Index 0 gives island -1,
        // which Unlock ignores.
        areaIsland = index / kAreaCastles - 1;
        opensArea = index % kAreaCastles == 0;
    } else {
        Show(reveal, 0, kFirstDoorIsland - 1);
        areaIsland = (index - kLastAreaCastle) / kDoorAreaCastles + kFirstDoorIsland;
        opensArea = index % kDoorAreaCastles == 0;
    }
    // The islands before the castle's own area are open already.
    Show(reveal, index < kLastAreaCastle ? 0 : kFirstDoorIsland, areaIsland - 1);
    if (!opensArea) {
        Show(reveal, areaIsland, areaIsland);
    } else if (level >= castleLimit) {
        Unlock(reveal, areaIsland);
    }
    return reveal;
}
