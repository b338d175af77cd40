#pragma once

#include "battle/CombatSource.h"
#include "battle/GGObject.h"

// One of You's five bomb traps: it slides from You to its spot (TRAP_POSX by id), arms (state 52) and,
// once armed for more than a second, explodes (state 54) on the first unit touching it: that unit takes
// the trap's damage (its tag 218 tells the combat rules), the enemies it touches are knocked back with
// You's skill, and the trap is removed.
class GGObjectBombTrap : public GGObject, public CombatSource {
public:
    // x of the spot of trap id 0 to 4.
    static const float TRAP_POSX[5];

    ENG_CREATE_FUNC(GGObjectBombTrap)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    float GetCombatValue() const override { return m_fDamage; }
    bool IsMultipleShot() const override { return false; }
    float GetTrapTime() const { return m_fTrapTime; }

    std::string describe() const override { return "GGObjectBombTrap"; }

private:
    float m_fTrapTime = 0;
};
