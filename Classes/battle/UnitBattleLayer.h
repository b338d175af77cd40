#pragma once

#include "app/ResourceEnums.h"

namespace eng {
class Node;
}

class GGUnit;

// What units ask of the battle layer. The layer is never held: units look it up each time as the running
// scene's child tagged 1006; without one (or one that does not offer these calls) they skip the step.
class UnitBattleLayer {
public:
    virtual ~UnitBattleLayer() = default;

    // An enemy at the end of its attack fires at the castle.
    virtual void EnemyFire(GGUnit* unit) = 0;
    // Moves a child of the layer to another z-order.
    virtual void ReorderZSort(eng::Node* node, int zOrder) = 0;
    // Stops a field object a unit started, takes it off the layer and out of the objects list.
    virtual void RemoveObject(eng::Node* node) = 0;
    // The layer forgets an effect node a unit started.
    virtual void onFinishEnemyFire(eng::Node* node) = 0;

    // The unit manager's calls.
    // The wave notice of the extreme mode, for the wave just begun.
    virtual void NotifyGrade(int wave) = 0;
    // Reports a dragon beaten in a campaign battle, by its enemy record's index.
    virtual void Request_HuntDragon(int dragonidx) = 0;
    // Reports an enemy X-Man beaten in time in a campaign battle: its allied X-Man index and the damage
    // effects it bore.
    virtual void Request_HuntXMan(int xmanidx, long damageeff) = 0;
    // A goat or pig item ran into the unit.
    virtual void PushedByGoat(GGUnit* unit) = 0;
    // The player's X-Man has left the field.
    virtual void NotifyDieAllianceXman(_kAnimChar kind) = 0;
    // The cannon picked up a cupid-train carriage of that tag (209 to 215); a layer without the pick-up
    // effect shows nothing.
    virtual void GetItem(int tag) { (void)tag; }

    // The push a goat gives: a walking enemy (kinds 1 to 6, 11, 14) not already pushed moves 150 to the
    // left in 1 s, flagged pushed for that move only (also when a state change cuts it short), so that it
    // is not immune to knockback afterwards.
    static void PushBack(GGUnit* unit);

    // The running scene's child tagged 1006 when it offers these calls, or null.
    static UnitBattleLayer* Find();
};
