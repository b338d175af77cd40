#pragma once

#include "battle/GGUnitXBase.h"

// The leaper X-Man (kind 55): it leaps across the field and back. The ally knocks back the enemies under
// it along the whole leap; the enemy hurts the cannon at most once per leap.
class GGUnitXDonguus : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXDonguus)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;

    // The landing shakes the field.
    void AfterCollison(eng::Node* node);
    // Back at its start.
    void AfterAttack(eng::Node* node);
    // Starts the leap (only while playing).
    void Attack();

    bool HasLandedHit() const { return m_bLandedHit; }

    std::string describe() const override;

private:
    void CheckCannonHit();

    float m_fWaitTimer = 0;
    bool m_bLandedHit = false;
};
