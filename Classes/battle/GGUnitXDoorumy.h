#pragma once

#include "base/RefPtr.h"
#include "battle/GGUnitXBase.h"

class GGObject;

// The balloon X-Man (kind 63): it bobs in the air and drops balloons. An ally's balloon shields the
// castle and bursts birds; an enemy's balloon is an obstacle that hurts the cannon.
class GGUnitXDoorumy : public GGUnitXBase {
public:
    static constexpr int kTagBalloon = 219;

    ENG_CREATE_FUNC(GGUnitXDoorumy)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Back to idle through the unit base; nothing calls it.
    virtual void onFinishAction(eng::Node* node);
    // Takes a balloon off the field; nothing calls it.
    void onFinishBallonAction(eng::Node* node);

    // Drops one balloon (only while playing).
    void Attack();

    std::string describe() const override;

private:
    void StartBobbing();
    void StopBobbing();

    float m_fWait = 0;
    float m_fInterval = 0;
    int m_nDropsLeft = 0;
    eng::RefPtr<eng::Node> m_Bobbing;
};
