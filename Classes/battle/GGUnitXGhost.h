#pragma once

#include "battle/GGUnitXBase.h"

// The confuser X-Man (kind 59): the ally confuses the walking enemies, the enemy confuses the cannon's
// drag for the attack time.
class GGUnitXGhost : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXGhost)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // Starts the attack animation (only while playing).
    void Attack();

    float GetAttackTime() const { return m_fAttackTime; }

    std::string describe() const override;

private:
    void Confuse();

    float m_fWait = 0;
    float m_fAttackTime = 0;
};
