#pragma once

#include "battle/DragonFlight.h"
#include "battle/GGUnit.h"

// The base of the four dragons (kinds G to J): the flight, the hover and the breath at the end of
// "_attack_a". The kinds differ in what the breath fires.
// Nothing at all happens to a dragon while it is hidden.
class GGUnitEnemyDragon : public GGUnit {
public:
    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Fire of aim `n` from the battle layer; nothing without one.
    void Attack(int n);

    int GetPhase() const { return m_nPhase; }

protected:
    // What the end of "_attack_a" fires (or starts).
    virtual void Breathe() = 0;
    // One frame of the bursting dragon's shots (aim 1); true when its burst is over.
    bool BurstFrame(DragonFlight::Burst& burst, float dt, float interval, int lastShot);

private:
    float m_fHoverTime = 0;
};
