#pragma once

#include "battle/GGUnit.h"

// Dragon H: as dragon G with three fires at once.
// Nothing at all happens to it while it is hidden.
class GGUnitEnemyH : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyH)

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
