#pragma once

#include "data/RefetchTimer.h"
#include "popups/social/NationRankInfo.h"

#include <vector>

// The country ranking as the run keeps it, from get_rankingnation.do: the current standings, the last
// period's podium (ranks 1 to 3), each in the reply's order, and when they are asked for again. Main
// thread only.
struct NationRankLists {
    std::vector<NationRankInfo> current;
    std::vector<NationRankInfo> last;
    RefetchTimer refetch;

    static NationRankLists& Shared();
};
