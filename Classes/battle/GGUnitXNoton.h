#pragma once

#include "battle/GGUnitXSpell.h"

// The cannon tuner X-Man (kind 71): for its attack time the cannon fires faster (ally) or slower
// (enemy) by the skill's percent; the delay goes back to the cannon's base value afterwards and
// whenever the X-Man leaves.
class GGUnitXNoton : public GGUnitXSpell {
public:
    ENG_CREATE_FUNC(GGUnitXNoton)

    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;

    std::string describe() const override;

protected:
    float HeightOffset() const override;
    void CastSpell() override;
    void EndSpell() override;
};
