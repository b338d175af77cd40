#pragma once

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
    // The layer forgets a field-object node a unit started.
    virtual void RemoveObject(eng::Node* node) = 0;
    // The layer forgets an effect node a unit started.
    virtual void onFinishEnemyFire(eng::Node* node) = 0;

    // The running scene's child tagged 1006 when it offers these calls, or null.
    static UnitBattleLayer* Find();
};
