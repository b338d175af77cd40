#pragma once

#include "battle/GGUnit.h"

// Enemy F, the stationary thrower: it walks to its stand line and throws from there again and again,
// once every attack period.
class GGUnitEnemyF : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitEnemyF)

    // The base's, then a stand line of 100 to 299 and an attack period of 2.5 to 3.9 s.
    bool init() override;
    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // The stand line of the door castle's slots 19 and 23; other slots keep the one from init.
    void SetRandomPosition();

    float GetStandLine() const { return m_fStandLine; }
    float GetAttackPeriod() const { return m_fAttackPeriod; }

    std::string describe() const override;

private:
    float m_fStandLine = 0;
    float m_fAttackPeriod = 0;
    float m_fLastAttack = 0;
};
