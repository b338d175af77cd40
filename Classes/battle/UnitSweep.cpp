/*
 * Narrows a unit list to the candidates near a box by sorting the units' centres into strips along
 * x and scanning just the strips the box can reach. Near calls Build when the list or the layout
 * version differs from the stored one, then widens the box by the largest half size and a rounding
 * margin. found_ serves both: Build uses it for write positions, so Near fills it with candidates
 * after Build has run.
 */
#include "battle/UnitSweep.h"

#include "battle/GGUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Wide enough for a few units each, and few enough buckets however far apart the units stand.
constexpr float kBucketWidth = 64;
// Strips widen once the units span more than 256 * 64 = 16384; a span of 25600 gives strips of 100
// and, with the closing one for the highest x, 257 buckets.
constexpr int kMaxBuckets = 256;
// Covers the rounding of the boxes' edges, at any distance from the origin.
constexpr float kEdgeMargin = 1;
constexpr float kRelativeMargin = 1e-5f;
constexpr int kNoBucket = -1;

// An infinite or NaN coordinate or size would spoil the strip width and the reach of every other
// unit, so Build keeps such units out of both.
bool Placed(const GGUnit* unit) {
    const eng::Vec2& at = unit->getPosition();
    const eng::Size& size = unit->getContentSize();
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(size.width) &&
           std::isfinite(size.height);
}

} // namespace

int UnitSweep::BucketOf(float x) const {
    // bucketStart_ has one more element than there are buckets, hence the 2.
    const int last = static_cast<int>(bucketStart_.size()) - 2;
    const float bucket = std::floor((x - origin_) * perBucket_);
    // The clamping is done in float because converting an out-of-range float to int is undefined,
    // and a query edge may lie far outside the strips.
    return bucket <= 0 ? 0 : bucket >= static_cast<float>(last) ? last : static_cast<int>(bucket);
}

void UnitSweep::Build(const std::vector<GGUnit*>& list) {
    list_ = list;
    version_ = GGUnit::LayoutVersion();
    built_ = true;
    everywhere_.clear();
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    reach_ = eng::Vec2(0, 0);
    farthest_ = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!Placed(list[i])) {
            everywhere_.push_back(static_cast<int>(i));
            continue;
        }
        const eng::Vec2& at = list[i]->getPosition();
        low = std::min(low, at.x);
        high = std::max(high, at.x);
        const eng::Size& size = list[i]->getContentSize();
        reach_.x = std::max(reach_.x, std::fabs(size.width) * 0.5f);
        reach_.y = std::max(reach_.y, std::fabs(size.height) * 0.5f);
        farthest_ = std::max({farthest_, std::fabs(at.x), std::fabs(at.y), reach_.x, reach_.y});
    }
    // With no placed unit, high stays below low, and one empty bucket at origin 0 is made.
    origin_ = high >= low ? low : 0;
    const float bucketWidth = std::max(kBucketWidth, (high - origin_) / kMaxBuckets);
    perBucket_ = 1 / bucketWidth;
    // Centres from x 100 to 300 give 200 / 64 = 3.125, so 4 buckets, with x 300 in bucket 3.
    const int buckets = high >= low ? static_cast<int>((high - origin_) / bucketWidth) + 1 : 1;
    // A counting sort by bucket keeps the list order within each bucket.
    bucketStart_.assign(static_cast<std::size_t>(std::min(buckets, kMaxBuckets + 1)) + 1, 0);
    bucketOf_.assign(list.size(), kNoBucket);
    for (std::size_t i = 0, next = 0; i < list.size(); ++i) {
        // everywhere_ was filled in rising index order, so one cursor is enough to skip its units.
        if (next < everywhere_.size() && everywhere_[next] == static_cast<int>(i)) {
            ++next;
            continue;
        }
        bucketOf_[i] = BucketOf(list[i]->getPositionX());
        // Counting one place up lets the running sum below turn counts into starts: counts 2, 0, 1
        // are held as 0, 2, 0, 1 and become 0, 2, 2, 3.
        ++bucketStart_[static_cast<std::size_t>(bucketOf_[i]) + 1];
    }
    for (std::size_t b = 1; b < bucketStart_.size(); ++b) {
        bucketStart_[b] += bucketStart_[b - 1];
    }
    entries_.resize(static_cast<std::size_t>(bucketStart_.back()));
    // A copy of the starts serves as the next free place of each bucket, leaving bucketStart_
    // intact for the queries.
    found_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (bucketOf_[i] != kNoBucket) {
            const eng::Vec2& at = list[i]->getPosition();
            entries_[static_cast<std::size_t>(found_[bucketOf_[i]]++)] =
                Entry{at.x, at.y, static_cast<int>(i)};
        }
    }
}

const std::vector<GGUnit*>& UnitSweep::Near(const std::vector<GGUnit*>& list, const eng::Rect& box) {
    if (!built_ || version_ != GGUnit::LayoutVersion() || list_ != list) {
        Build(list);
    }
    found_ = everywhere_;
    // A unit box of half size h overlaps the box exactly when its centre lies within
    // [box.min - h, box.max + h] on both axes.
    const float margin =
        kEdgeMargin + kRelativeMargin * (farthest_ + std::fabs(box.minX()) + std::fabs(box.maxX()) +
                                         std::fabs(box.minY()) + std::fabs(box.maxY()));
    const float left = box.minX() - reach_.x - margin;
    const float right = box.maxX() + reach_.x + margin;
    const float bottom = box.minY() - reach_.y - margin;
    const float top = box.maxY() + reach_.y + margin;
    // Comparisons with NaN fail and would drop units, so a box without finite edges gets the whole
    // list.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top)) {
        found_.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            found_.push_back(static_cast<int>(i));
        }
    } else if (left <= right) {
        for (int b = BucketOf(left), last = BucketOf(right); b <= last; ++b) {
            for (int e = bucketStart_[b]; e < bucketStart_[b + 1]; ++e) {
                const Entry& entry = entries_[static_cast<std::size_t>(e)];
                if (entry.x >= left && entry.x <= right && entry.y >= bottom && entry.y <= top) {
                    found_.push_back(entry.index);
                }
            }
        }
    }
    // Candidates were gathered strip by strip; sorting the indices restores list order.
    std::sort(found_.begin(), found_.end());
    near_.clear();
    for (int i : found_) {
        near_.push_back(list[static_cast<std::size_t>(i)]);
    }
    return near_;
}
