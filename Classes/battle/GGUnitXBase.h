#pragma once

#include "battle/GGUnit.h"

#include <functional>

class EffAnim;

namespace eng {
class FiniteTimeAction;
}

// The base of the twenty X-Man units. One class plays both sides: the player's summoned X-Man (the
// alliance side), whose life runs down as a timer and which faces left, and an enemy X-Man, which stays
// for its stay time and may leave its card thumbnail when killed. The classes add their attack cycle; the
// base gives them the shared steps: sounds, weapons handed to the battle by side, and target picking.
class GGUnitXBase : public GGUnit {
public:
    static constexpr float kDefaultStayTime = 20;

    // Values of the phase word the X-Man classes keep.
    enum Phase : int {
        kPhaseWait = 1,
        kPhaseMove = 2,
        kPhaseAttack = 4,
        kPhaseEnded = 5,
        kPhaseHidden = 6,
    };

    ENG_CREATE_FUNC(GGUnitXBase)

    // The unit base's; the enemy side and the default stay time.
    bool init() override;
    // Alliance: the life timer (nothing at all while dying or ended); enemy: the stay time. Then the
    // unit base's frame.
    void update(float dt) override;
    // The unit base's, then the stay time from the enemy row (kept when there is no row).
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    // A killed enemy X-Man of a campaign battle may pop its card thumbnail; then the unit base's change,
    // and the alliance X-Man faces left.
    void ChangeAnim(_kAnimState state, bool loop) override;
    // "_appear" leads to "_idle"; the end of "_disappear" once ended removes the unit.
    void onFinishAnim(eng::Node* node) override;

    // The player's summoned X-Man, not an enemy one.
    bool IsAlliance() const { return m_bAlliance; }
    void SetAlliance(bool on) { m_bAlliance = on; }
    // Seconds an enemy X-Man has left before it escapes.
    float GetStayTime() const { return m_fStayTime; }
    void SetStayTime(float seconds) { m_fStayTime = seconds; }
    int GetPhase() const { return m_nPhase; }

    std::string describe() const override;

protected:
    // What a target pick found (the targeting rule of the aimed shooters).
    enum class Pick { kUnit, kNone, kNoIds };

    // Attacks leave only while the battle is being played.
    static bool IsPlaying();
    static void PlayXmanSound(int index);
    // The X-Man's looping sound (the unit base's second sound id): starting one stops the one before.
    // An X-Man sound, or (the aura X-Men) a battle sound.
    void StartXmanLoopSound(int index);
    void StartBattleLoopSound(int index);
    void StopXmanLoopSound();
    void HideHPGauge();
    // The shared steps of "_disappear" and "_die": the looping sound stops, the HP gauge hides, the phase
    // becomes ended, and "_die" plays the death sound `dieSound`.
    void EndCycle(_kAnimState state, int dieSound);
    // The skill row, or an all-zero row when the unit has none.
    const ListSkillData& Skill() const;
    // The idle wait, true once it is over. Counting up, it grows by dt and at DamageDelay loses
    // DamageDelay; counting down, it runs below 0 and is then reloaded with DamageDelay.
    bool WaitCountingUp(float dt, float* wait) const;
    bool WaitCountingDown(float dt, float* wait) const;
    // One frame of a burst; true when a shot is due. The shot timer grows by dt and at DamageInterval
    // goes back to 0 for the shot; after DamageRepeat shots the unit returns to "_idle", count reloaded.
    bool BurstStep(float dt, float* shotTimer, int* shotsLeft);
    // Phase 1 of the attack cycle: the idle wait, counting up or down; once it is over the unit changes
    // to "_attack_a". True when the unit was waiting.
    enum class Count { kUp, kDown };
    bool IdleWait(float dt, float* wait, Count count);
    // A frame of the burst shooters' cycle: the idle wait counting up, then in phase 4 the burst; true
    // when a shot is due.
    bool BurstShotDue(float dt, float* wait, float* shotTimer, int* shotsLeft);
    // The end of an animation in the attack cycle: "_appear" leads to "_attack_a", "_attack_a" to
    // "_attack_b" (looping when `loopAttack`), "_attack_b" to "_idle"; other ends go to the base. What a
    // class does at the end of "_attack_a" it does before this.
    void FinishCycleAnim(eng::Node* node, bool loopAttack);
    // The end of an animation for the X-Men that attack once per cycle: "_appear" leads to "_attack_a",
    // the end of "_attack_a" runs `attackEnded`; then, whatever the animation, the base's end.
    void FinishAttackAnim(eng::Node* node, const std::function<void()>& attackEnded);

    // A looping weapon effect of value 6000 + tag, tagged, with the skill row's Damage and PercentDamage
    // (or `damage` and the row's PercentDamage); null when the effect cannot be made or there is no row.
    EffAnim* MakeWeapon(int effect, int tag);
    EffAnim* MakeWeapon(int effect, int tag, float damage);
    // Adds the weapon to `parent` (nothing without one), hands it to the battle by side (alliance: an
    // allied weapon; enemy: enemy fire) and runs `flight` on it, at whose end the weapon comes back to
    // onFinishEffAnim. True when the weapon was launched.
    bool LaunchWeapon(EffAnim* weapon, eng::Node* parent, int zOrder, eng::FiniteTimeAction* flight);
    // The weapon's rotation in degrees for a shot from `start` to `target`: 180 - a (alliance side) or
    // -180 - a (enemy side), a the angle of start - target with pi taken as 3.14.
    float AimRotation(const eng::Vec2& start, const eng::Vec2& target) const;
    // Where enemy X-Men aim: the cannon position + (60, 0).
    static eng::Vec2 CannonAim();
    // Draws a unit id between the first and the last id given out and asks for the first live target
    // from it; `target` takes the found unit's position (untouched otherwise). With no ids to draw from
    // it logs "<who>::Attack() first, last".
    Pick PickTarget(const char* who, eng::Vec2* target) const;
    // Where an aimed shot goes: on the enemy side CannonAim(); on the alliance side the unit PickTarget
    // finds, else `fallback`. What PickTarget returned (kUnit on the enemy side).
    Pick AimTarget(const char* who, const eng::Vec2& fallback, eng::Vec2* target) const;

    bool m_bAlliance = false;
    float m_fStayTime = kDefaultStayTime;

private:
    void ShowCardThumbnail();
    void StartLoopSound(_kSoundEffCategory category, int index);
};
