#pragma once

#include <algorithm>
#include <vector>

class GGUnit;

// The units a pushing item has already run into; each is pushed and damaged once. The units are not
// owned and only ever compared.
class ItemHitList {
public:
    bool Contains(const GGUnit* unit) const {
        return std::find(units_.begin(), units_.end(), unit) != units_.end();
    }
    void Add(const GGUnit* unit) { units_.push_back(unit); }

private:
    std::vector<const GGUnit*> units_;
};
