#pragma once

#include "battle/GGUnitXBase.h"
#include "battle/XmanSharedTimer.h"

// The X-Man Firebug (kind 57): bursts of fireballs, each at an enemy drawn at random (the alliance
// side) or at the cannon (the enemy side). Every Firebug on the field shares one shot timer.
class GGUnitXFirebug : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXFirebug)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // One fireball; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    static XmanSharedTimer s_ShotTimer;
    float m_fWait = 1.5f;
    int m_nShotsLeft = 0;
};
