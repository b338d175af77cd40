#pragma once

#include <cstdint>
#include <vector>

struct XManMixInfo;
struct XmanCardInfo;

// What fusing materials into a target card would give, planned before the request as the server fuses:
// every material costs the gold and the fusion items of the row of the level the target is working
// towards, and adds its experience; once the experience gathered passes (strictly) what that level still
// needs, the target rises one level, never more than one per material and never above level 5, and what
// is left over carries on into the next level.
class FusionPlan {
public:
    static constexpr int kMaxLevel = 5;
    static constexpr int kItemKinds = 4;
    // The fusion items, in the order of the screen's cost and owned labels.
    static constexpr int kItemIndex[kItemKinds] = {54010001, 54010002, 54010003, 54010005};

    // The plan of the target with materials giving that experience each, in the order chosen. Without the
    // fusion row of the level the target works towards the plan is not valid and holds nothing; a rise
    // into a level whose next row is missing does not happen. Each missing row is logged.
    static FusionPlan Make(const XmanCardInfo& target, const std::vector<int>& materialExp);
    // The X-Man's fusion row of that level; null, with a log line, when the table lacks it.
    static const XManMixInfo* Row(int base, int level);
    // part / whole x 100, and 0 when the whole is 0 (a data row without experience or value).
    static float Percent(double part, double whole);

    bool IsValid() const { return m_valid; }

    int startLevel = 0;
    int plannedLevel = 0;
    // The target's experience bar before the fusion, and after it on the row of the planned level.
    float startPercent = 0;
    float finalPercent = 0;
    // The experience bar at the planned level before what is carried over: the target's own experience
    // when it stays at its level, else 0.
    float currentPercent = 0;
    std::int64_t itemTotals[kItemKinds] = {};
    std::int64_t goldTotal = 0;

private:
    bool m_valid = false;
};
