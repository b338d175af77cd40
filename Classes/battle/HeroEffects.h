#pragma once

#include "app/ResourceEnums.h"
#include "base/Geometry.h"

namespace eng {
class FiniteTimeAction;
class Node;
} // namespace eng

class EffAnim;

// The effect sprites the skill heroes put on the battle layer, and their timed ends.
namespace HeroEffects {

struct Spec {
    _kAnimEff effect;
    int id = 0;
    float damage = 0;
    float percent = 0;
    int tag = 0;
    eng::Vec2 at;
    int zOrder = 0;
    float scale = 1;
};

// A new effect on the battle layer, not yet played; null without a battle layer.
EffAnim* Add(const Spec& spec);
// Plays the effect's frames once (without its own removal) and runs `end` after `seconds`.
void PlayOnceFor(EffAnim* eff, float seconds, eng::FiniteTimeAction* end);
// After `seconds` (a wait in place) the battle layer's onFinishAnimEff removes the node.
void RemoveAfter(eng::Node* node, float seconds);
// A sound of the battle category; its id.
unsigned PlaySound(int index, bool loop = false);
void StopSound(unsigned& id);

} // namespace HeroEffects
