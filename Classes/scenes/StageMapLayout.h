#pragma once

#include "base/Geometry.h"

// The fixed picture of the stage map: where the castles, their flags, the islands and the figures stand,
// and how much of it an update shows. Points are in the map's own coordinates (flags in their marker's);
// indexes count from 0 and callers stay below the counts.
class StageMapLayout {
public:
    static constexpr int kMaxCastles = 150;
    static constexpr int kMaxContinents = 24;
    static constexpr int kMaxFigures = 25;
    static constexpr int kHardCastleBase = 1000;

    // How much of the map the game's update flags open.
    struct Extent {
        int castles;
        int lastHardCastle;
        int continents;
        int figures;
        // The map's width in window widths.
        float widths;
    };
    static Extent ExtentOf(bool newMap01, bool newMap02);

    struct Continent {
        const char* file;
        eng::Vec2 point;
    };

    // Hard castles are numbered from 1001; a castle's number within its campaign drops the 1000.
    static bool IsHardCastle(int castle) { return castle > kHardCastleBase; }
    static int CampaignCastle(int castle) { return IsHardCastle(castle) ? castle - kHardCastleBase : castle; }

    // Castle `index` + 1 and hard castle 1001 + `index` share one point.
    static eng::Vec2 CastlePoint(int index);
    static eng::Vec2 FlagPoint(int index);
    static const Continent& ContinentAt(int index);
    static eng::Vec2 IslandAnchor(int index);
    static eng::Vec2 FigurePoint(int index);
};
