#pragma once

#include <functional>
#include <vector>

// Which islands of the stage map progress has revealed, and which one is due its unlock effect. Island k
// holds the area after the first five castles: castles 5k + 6 to 5k + 10 below island 19, castles
// 101 + 10(k - 19) to 110 + 10(k - 19) from it. Castles count within their campaign (hard castles less
// 1000), and an area opens only at its castle's limit level.
class StageMapIslands {
public:
    static constexpr int kNone = -1;

    // The limit level of a castle number.
    using LimitLevel = std::function<int(int castle)>;

    struct Reveal {
        // One entry per island of the map.
        std::vector<bool> shown;
        // The island whose unlock effect plays (kept hidden for it), or kNone.
        int unlock = kNone;
    };

    // No castle waits for its unlock effect: the islands of the areas up to the newest opened castle,
    // walked in order while the account level reaches their limits. With the area effect flag (the
    // level has just risen) an island whose limit equals the level stops the walk as the one to unlock.
    static Reveal ForOpenedCastles(int newestCastle, int level, bool areaEffect, int islandCount,
                                   const LimitLevel& limit);
    // The castle at campaign index `index` (castle - 1) waits for its unlock effect: the islands before
    // its area, and its own area's island when the castle does not open it; a castle that opens an area
    // unlocks that island when the level reaches the castle's limit `castleLimit`.
    static Reveal ForPendingCastle(int index, int level, int castleLimit, int islandCount);

private:
    static Reveal Empty(int islandCount);
    static void Show(Reveal& reveal, int first, int last);
    static void Unlock(Reveal& reveal, int island);
};
