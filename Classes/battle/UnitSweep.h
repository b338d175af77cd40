#pragma once

#include "base/Geometry.h"

#include <vector>

class GGUnit;

// The broad phase of the collision rules: the unit list bucketed by the x of the units' centres, so that
// a source is tested against the few units near its box instead of the whole list. It is made again at
// the first question after the list changed or any unit moved or changed size (GGUnit::LayoutVersion),
// so it never answers from an old layout; whether a unit can be touched at all is the caller's test, at
// the time of the question.
class UnitSweep {
public:
    // The units of `list` whose box (centred on the unit, at most its content size) can overlap `box`, in
    // list order. Valid until the next call.
    const std::vector<GGUnit*>& Near(const std::vector<GGUnit*>& list, const eng::Rect& box);

private:
    struct Entry {
        float x;
        float y;
        int index;
    };

    void Build(const std::vector<GGUnit*>& list);
    int BucketOf(float x) const;

    // The list and the layout it was made for.
    std::vector<GGUnit*> list_;
    unsigned version_ = 0;
    bool built_ = false;
    // How far a unit's box reaches from its centre at most, and the buckets' place and buckets per unit
    // of x.
    eng::Vec2 reach_;
    // The largest coordinate or reach, which sets how much the boxes' edges may be rounded.
    float farthest_ = 0;
    float origin_ = 0;
    float perBucket_ = 1;
    // Bucket b holds entries_[bucketStart_[b] .. bucketStart_[b + 1]), in list order.
    std::vector<int> bucketStart_;
    std::vector<Entry> entries_;
    // Units without a finite place or size, which the box test may still pass: always near.
    std::vector<int> everywhere_;
    // Scratch room, kept so that it is reused.
    std::vector<int> bucketOf_;
    std::vector<int> found_;
    std::vector<GGUnit*> near_;
};
