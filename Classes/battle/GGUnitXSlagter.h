#pragma once

#include "battle/GGUnitXBase.h"

// The X-Man Slagter (kind 56): one fast blade, at a fixed point (the alliance side) or at the cannon
// (the enemy side).
class GGUnitXSlagter : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXSlagter)

    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // One blade; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 0;
};
