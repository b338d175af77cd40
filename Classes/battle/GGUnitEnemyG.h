#pragma once

#include "battle/GGUnit.h"

// Dragon G: flies in, hovers and breathes four fires at once every 2.1 s, then flies away.
// Nothing at all happens to it while it is hidden.
class GGUnitEnemyG : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyG)

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Fire of aim `n` from the battle layer; nothing without one.
    void Attack(int n);

    int GetPhase() const { return m_nPhase; }
    float GetHoverTime() const { return m_fHoverTime; }

    std::string describe() const override;

private:
    float m_fHoverTime = 0;
};
