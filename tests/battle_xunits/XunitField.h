#pragma once

#include "EngineTest.h"
#include "battle/GGUnitXBase.h"
#include "data/ListEnemyData.h"
#include "data/ListSkillData.h"

#include <functional>
#include <vector>

namespace eng {
class Layer;
}
class EffAnim;

// A field for one X-Man: a running scene with a layer tagged 1006, the campaign mode under way, the
// cannon at (820, 400), the random source pinned and the shared timers fresh. The X-Man's rows are built
// here, so each case states the numbers it depends on. Without their art, the units' animations do not
// end on their own (but for a death or a leave, a frame later): EndAnim stands in for the end of the
// current one.
class XunitField : public testing_support::EngineTest {
public:
    using Factory = std::function<GGUnitXBase*()>;

protected:
    void SetUp() override;
    void TearDown() override;

    // Built as the unit manager builds one: rows, SetInfo, side, position, "_appear", on the layer.
    GGUnitXBase* Spawn(const Factory& make, _kAnimChar kind, bool alliance, eng::Vec2 at = {500, 300});
    static void EndAnim(GGUnitXBase* unit) { unit->onFinishAnim(unit); }
    // Frames of 1/64 s: the unit's update, then the engine's (actions, weapons in flight).
    void Step(GGUnitXBase* unit, int n = 1);
    // The weapons on the layer carrying `tag`.
    std::vector<EffAnim*> Weapons(int tag) const;

    eng::Layer* layer = nullptr;
    ListEnemyData enemyRow;
    ListSkillData skillRow;
    static constexpr float kDt = 1.0f / 64;
};
