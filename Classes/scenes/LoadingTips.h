#pragma once

#include <vector>

// The tips the loading scene shows ("Data/Tip_All.dat", list "TipList": the string ids of its rows, in
// file order, a 0 id left out). Kept for the whole process once read.
class LoadingTips {
public:
    static LoadingTips& Shared();

    // Reads the tips while none is held; a missing or unreadable file leaves the list empty.
    void LoadIfEmpty();
    // A string id drawn from the whole list; 0 for an empty list.
    int Draw() const;
    const std::vector<int>& Ids() const { return ids_; }
    void Clear() { ids_.clear(); }

private:
    std::vector<int> ids_;
};
