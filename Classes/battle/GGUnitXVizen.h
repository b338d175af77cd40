#pragma once

#include "battle/GGUnitXBase.h"

// The X-Man Vizen (kind 68): a giant pendulum that hangs from above the field and sweeps across it.
class GGUnitXVizen : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXVizen)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // The swing ends: the looping sound stops, then the pendulum goes as any weapon.
    void onFinishEffAnim(eng::Node* node) override;
    // The pendulum; nothing unless the battle is being played.
    void Attack();
    // Seconds of a swing: DamageDuration on the enemy side, a second less (never below 0) on the
    // alliance side.
    float SwingTime() const;

    std::string describe() const override;

private:
    float m_fWait = 0;
};
