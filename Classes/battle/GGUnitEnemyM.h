#pragma once

#include "battle/GGUnit.h"

// Enemy M, the bird: it drops to its hover height, bobs there for 2 s, then dives at the castle and
// explodes at the cannon (or at x 850). Killed, it explodes where it is; it never plays a death.
// Nothing at all happens to it while it is hidden. It gives its spot back to the unit manager when it
// is destroyed. Phase word: 0 descending, 1 hovering, 4 diving, 5 done.
class GGUnitEnemyM : public GGUnit {
public:
    enum Phase : int { kDescend = 0, kHover = 1, kDive = 4, kDone = 5 };
    static constexpr float kHoverSeconds = 2;
    static constexpr float kBlastX = 850;
    static constexpr float kNearCannonX = 780;
    static constexpr float kNearCannonY = 60;
    // Tag and id of the explosion on the battle layer.
    static constexpr int kTagBlast = 163;
    static constexpr int kBlastValue = 6163;

    ENG_CREATE_FUNC(GGUnitEnemyM)
    ~GGUnitEnemyM() override;

    bool init() override;
    void update(float dt) override;
    // Stops every action first.
    void destroy() override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // The finished explosion goes to the battle layer.
    virtual void onFinishEnemyFire(eng::Node* node);

    // The explosion, once: it hits what it touches with the bird's attack power for 0.78 s. A bird that
    // has exploded is done: a second call does nothing.
    void Boom();

    // Written by the unit manager: the bird spot and its point, whose y is the hover height.
    void SetBirdPos(int slot, eng::Vec2 point) {
        m_nBirdPos = slot;
        m_SpawnPos = point;
    }
    int GetBirdPos() const { return m_nBirdPos; }
    int GetPhase() const { return m_nPhase; }

    std::string describe() const override;

private:
    void Descend(float dt);
    void Hover(float dt);
    void Dive(float dt);
    // A dive that reached the castle: one more enemy finished, the bird leaves and explodes.
    void Explode();

    eng::Vec2 m_SpawnPos;
    int m_nBirdPos = 0;
    float m_fHoverTime = kHoverSeconds;
};
