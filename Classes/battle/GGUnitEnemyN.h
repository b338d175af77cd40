#pragma once

#include "battle/GGUnit.h"

// Enemy N walks back and forth mid-field between random turn lines and throws three times at each
// turn; it never reaches the wall.
class GGUnitEnemyN : public GGUnit {
public:
    // The three throws of a turn: the first at once, then after these waits.
    static constexpr float kSecondThrowWait = 0.56f;
    static constexpr float kThirdThrowWait = 0.32f;

    ENG_CREATE_FUNC(GGUnitEnemyN)
    GGUnitEnemyN();

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // A throw at the cannon from the battle layer; nothing without one.
    void Attack();
    // The step dx under the speed rule of walking: 0 while restrained, scaled by every speed buff and
    // debuff.
    float GetMoveX(float dx, float dt) const;

    bool IsMovingRight() const { return m_bRight; }
    float GetTurnLine() const { return m_fTurnLine; }

    std::string describe() const override;

private:
    bool m_bRight = true;
    float m_fTurnLine = 0;
};
