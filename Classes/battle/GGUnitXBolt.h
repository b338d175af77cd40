#pragma once

#include "battle/GGUnitXBase.h"
#include "battle/XmanSharedTimer.h"

// The X-Man Bolt (kind 64): floats, bobbing up and down, and drops three bombs at a time, a set number
// of drops per attack. Every Bolt on the field shares one drop timer.
class GGUnitXBolt : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXBolt)

    // Follows the bobbing node first.
    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Three bombs; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    void StartBobbing();
    void StopBobbing();

    static XmanSharedTimer s_DropTimer;
    float m_fWait = 0;
    int m_nDropsLeft = 0;
    eng::Node* m_pBob = nullptr;
};
