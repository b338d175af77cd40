#pragma once

namespace eng {
class Node;
}

class EffAnim;
class EffAnimTrace;

// What effect sprites ask of the battle layer. The layer is never held: effects look it up each time
// as the running scene's child tagged 1006, and a layer that does not offer these lists (or no
// battle at all) is simply absent for them.
class EffBattleLayer {
public:
    virtual ~EffBattleLayer() = default;

    // The layer's list of homing missiles, updated by its frame loop.
    virtual void AddTraceEffAnim(EffAnimTrace* eff) = 0;
    virtual void RemoveTraceEffAnim(EffAnimTrace* eff) = 0;
    // Stops the weapon and takes it off the layer and out of the allied weapons.
    virtual void RemoveAllienceWeapon(EffAnim* weapon) = 0;

    // The running scene's child tagged 1006, or null.
    static eng::Node* FindLayerNode();
    // That child when it offers the lists above, or null.
    static EffBattleLayer* Find();
};
