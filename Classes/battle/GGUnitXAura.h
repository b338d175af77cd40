#pragma once

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "battle/EffAnim.h"
#include "battle/GGUnitXBase.h"
#include "battle/XmanField.h"

class XmanSharedTimer;

// What the three aura X-Men (kinds 60 to 62) share: two aura effects on the field that last the attack
// time, started or restarted by each attack, and the cycle appear -> attack_a -> attack_b (looping) ->
// idle, where attack_b ends through the class's ticks.
class GGUnitXAura : public GGUnitXBase {
public:
    // One aura effect: the effect id, its value and node tag, where it stands and its z-order. The ally's
    // placement differs only where `allyScale` is above 0.
    struct AuraLook {
        int effect = 0;
        int tag = 0;
        float scale = 2;
        eng::Vec2 at;
        int zOrder = 0;
        // The run ends at `at` (move to) instead of moving by nothing.
        bool moveToStart = false;
        float allyScale = 0;
        eng::Vec2 allyAt;
        float allyRotation = 0;
        bool allyFlipped = false;
    };
    // What sets one aura class apart: its height offset, its sounds (0 for none) and its auras.
    struct Style {
        float heightOffset = 0;
        int attackASound = 0;
        int attackBSound = 0;
        int disappearSound = 0;
        int dieSound = 0;
        int battleLoopSound = 0;
        AuraLook auras[2];
    };
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Stops and removes an aura and clears its slot.
    void onFinishEffAnim(eng::Node* node) override;

    // Starts or restarts both auras and the attack phase (only while playing).
    void Attack();

    EffAnim* GetAura(int slot) const;
    int GetTicksLeft() const { return m_nTicksLeft; }

protected:
    virtual const Style& GetStyle() const = 0;
    // The attack phase's frame (phase 4).
    virtual void UpdateAttack(float dt) = 0;
    // The ticks of kinds 60 and 61: every interval the units overlapping aura B (found on the battle
    // layer by `auraTag`) get an entry of `type`, a debuff of `allyValue` from the ally or a buff of
    // `enemyValue` from the enemy; after the last tick the unit goes back to idle.
    void TickBuffAura(float dt, XmanSharedTimer& timer, int auraTag, long type, float allyValue,
                      float enemyValue);
    // Back to idle at the end of the attack phase; the looping sound stops.
    void EndAttack();
    void RemoveAuras();

    float m_fWait = 0;
    float m_fAttackTime = 0;
    float m_fInterval = 0;
    int m_nTicksLeft = 0;

private:
    void StartAura(int slot);

    eng::RefPtr<EffAnim> m_Auras[2];
};
