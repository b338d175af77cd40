#pragma once

#include "battle/GGUnit.h"

// Dragon I: its attack is a burst of thirteen fires, 0.05 s apart.
// Nothing at all happens to it while it is hidden.
class GGUnitEnemyI : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyI)

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Fire of aim `n` from the battle layer; nothing without one.
    void Attack(int n);

    // One burst counter and timer for every dragon of this kind: two bursting at once share the shots,
    // and a burst cut short leaves the rest of its count to the next one.
    static int GetBurstShots() { return s_nBurstShots; }
    static void ResetBurst();

    int GetPhase() const { return m_nPhase; }
    float GetHoverTime() const { return m_fHoverTime; }

    std::string describe() const override;

private:
    float m_fHoverTime = 0;

    static int s_nBurstShots;
    static float s_fBurstTimer;
};
