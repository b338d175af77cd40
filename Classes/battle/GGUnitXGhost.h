#pragma once

#include "battle/GGUnitXSpell.h"

// The confuser X-Man (kind 59): the ally confuses the walking enemies, the enemy confuses the cannon's
// drag for the attack time.
class GGUnitXGhost : public GGUnitXSpell {
public:
    ENG_CREATE_FUNC(GGUnitXGhost)

    void ChangeAnim(_kAnimState state, bool loop) override;

    std::string describe() const override;

protected:
    float HeightOffset() const override;
    void CastSpell() override;
    void EndSpell() override;
};
