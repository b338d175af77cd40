#pragma once

#include "battle/EffAnim.h"

// The homing missile: flies on Bezier curves to a target chosen round-robin among the units (or to
// (480, 120) when there is none), re-aims every second and explodes on contact. It registers with
// the battle layer's tracing effects, whose frame loop drives its update while the battle plays.
class EffAnimTrace : public EffAnim {
public:
    ENG_CREATE_FUNC(EffAnimTrace)

    // The effect sprite's init, then no target yet and the aim point (480, 120).
    bool init() override;
    // Only while the battle plays (play state 2) and not yet spent.
    void update(float dt) override;
    // Leaves the battle layer's tracing effects, then ends as an effect sprite.
    void onFinishAnim(eng::Node* node) override;

    // EffAnim::SetInfo (the third number is not used), then registers with the battle layer.
    void SetInfo(_kAnimEff effect, int id, int unused, float damage, float percent);
    // Picks the next target from a random id on and aims at it (with a marker and a sound); with
    // none, aims at (480, 120). The target, or null.
    GGUnit* FindTarget();
    // Starts the curved flight to the aim point: 0.5 s towards a unit, 1.0 s otherwise.
    void RefreshMove();

    // -1 before the first search, 0 when none was found, otherwise the target's unit id.
    int GetTargetID() const { return m_nTargetID; }

    std::string describe() const override { return "EffAnimTrace"; }

private:
    bool HitsAimSquare() const;

    bool m_bStarted = false;
    int m_nTargetID = -1;
    float m_fElapsed = 0;
};
