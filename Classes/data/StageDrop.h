#pragma once

// The drop icons of one castle ("Data/ListNewStageDrop_All.dat"), keyed by "Castle".
struct StageDrop {
    static constexpr int kDropItemCount = 5;
    static constexpr int kFirstDropItem = 54010001;

    // Flag k is 1 when the castle drops item kFirstDropItem + k.
    int DropItem[kDropItemCount] = {};
};
