#pragma once

#include "app/ResourceEnums.h"

#include <functional>

class GGUnit;

// The flight every dragon (kinds G to J) shares, kept in the unit base's phase word: it flies in from
// the left to x 226, hovers there for 20 s with an attack every 2.1 s, then flies away to x -200, where
// it leaves the field without dying.
namespace DragonFlight {

enum Phase : int { kHover = 1, kFlyIn = 2, kLeave = 3, kBurst = 4, kDead = 5 };

constexpr float kHoverX = 226;
constexpr float kGoneX = -200;
constexpr float kHoverSeconds = 20;
constexpr float kAttackPeriod = 2.1f;

// Before the base update: the flight by phase while in "_fly".
void Before(GGUnit& unit, int& phase, float& hoverTime, float dt);
// After the base update: the hovering dragon's attack timer, which starts "_attack_a".
void After(GGUnit& unit, int phase, float& attackTimer, float dt);
// The dragon's part of a state change, before the base's: the offset, the phase of "_fly" and the
// fall of "_die".
void OnChangeAnim(GGUnit& unit, _kAnimState state, int& phase);
// The dragon's part of the end of an animation, before the base's: the end of "_attack_a" runs the
// kind's `breath` (its fires, or the start of its burst), plays the breath sound and goes on to
// "_attack_b"; the end of "_attack_b" goes back to hovering in "_fly".
void OnFinishAnim(GGUnit& unit, int& phase, const std::function<void()>& breath);
// Fire of aim `n` from the battle layer; nothing without one.
void Fire(GGUnit& unit, int n);
// A bursting kind's shot counter and timer.
struct Burst {
    int shots = 0;
    float timer = 0;
};
// One frame of a burst: while no more than `lastShot` shots are out, the timer runs and each
// `interval` fires once. True when the burst is over; the shot counter and timer are then reset.
bool BurstStep(Burst& burst, float dt, float interval, int lastShot, const std::function<void()>& fire);

} // namespace DragonFlight
