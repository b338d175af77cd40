#pragma once

#include "battle/GGUnitXBase.h"

// The X-Man Nina (kind 58): bursts of blades, each at an enemy drawn at random (the alliance side;
// none while no unit ids have been given out) or at the cannon (the enemy side).
class GGUnitXNina : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXNina)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // One blade; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 1.5f;
    float m_fShotTimer = 0;
    int m_nShotsLeft = 0;
};
