#pragma once

#include "battle/GGUnitXBase.h"

// The X-Man Victor (kind 67): a blade that bounces across the field twice, shaking the screen at each
// rebound.
class GGUnitXVictor : public GGUnitXBase {
public:
    ENG_CREATE_FUNC(GGUnitXVictor)

    void update(float dt) override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // The blade's flight ends: its looping sound stops, then it goes as any weapon.
    void onFinishEffAnim(eng::Node* node) override;
    // A rebound of the blade: a hit flash where it is, a battle sound and a short quake.
    virtual void onRebound(eng::Node* blade);
    // The blade; nothing unless the battle is being played.
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 0;
};
