#pragma once

#include <vector>

class GGUnit;

// The units a pushing item has already run into; each is pushed and damaged once. Units are kept by
// their id, so a unit freed and another made at the same address is not taken for one already hit.
class ItemHitList {
public:
    bool Contains(const GGUnit* unit) const;
    void Add(const GGUnit* unit);

private:
    std::vector<int> ids_;
};
