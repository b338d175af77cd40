#pragma once

#include "data/BuddyInfo.h"

#include <map>
#include <memory>

// The friends popup's lists that outlive it for the whole run, beside the game data's friend map: the
// incoming friend requests, the recommended players (with the result of the last nickname search), and the
// server's count of recommendations from the last friend-list reply. Main thread only.
struct BuddyLists {
    // User index -> entry, in ascending user index.
    using List = std::map<int, std::unique_ptr<BuddyInfo>>;

    List requests;
    List recommended;
    int myRecommendedCount = 0;

    static BuddyLists& Shared();
};
