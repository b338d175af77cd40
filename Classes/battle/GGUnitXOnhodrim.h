#pragma once

#include "battle/GGUnitXBase.h"

// The binder X-Man (kind 65): the ally holds the walking enemies still; the enemy locks the hero skills
// while its creeper picture shows.
class GGUnitXOnhodrim : public GGUnitXBase {
public:
    static constexpr int kTagCreeper = 238;

    ENG_CREATE_FUNC(GGUnitXOnhodrim)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // The creeper's time is up: the skill lock is lifted and the picture goes.
    virtual void onFinishAttack(eng::Node* node);

    // Holds the enemies or locks the skills (only while playing).
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 0;
    float m_fAttackTime = 0;
    float m_fInterval = 0;
};
