#pragma once

#include "battle/GGUnit.h"

// Enemy A, the thrower that can walk the upper ledges: on a ledge it plays the ledge forms of its
// states, walks to its descent lane and climbs down to the ground (or to a lower ledge of the door
// castle). Its variant 1 turns invisible mid-field and shows itself again near the wall.
class GGUnitEnemyA : public GGUnit {
public:
    static constexpr int kVariantInvisible = 1;

    ENG_CREATE_FUNC(GGUnitEnemyA)

    // The base's, then a slow fade-in that the first state change stops.
    bool init() override;
    void update(float dt) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Stores the slot and chooses the descent lane for it by the battle mode.
    void SetUnitPos(_kUnitPos slot) override;

    // The end of the fade-out of the invisible variant: the HP gauge goes too.
    void Invisible();

    // Written by the unit manager for the spawn's variant.
    void SetVariant(int variant) { m_nVariant = variant; }
    int GetVariant() const { return m_nVariant; }
    bool IsInvisible() const { return m_bInvisible; }
    _kUnitPos GetDescentLane() const { return m_DescentLane; }

    std::string describe() const override;

private:
    static bool IsLedge(_kUnitPos slot) { return slot >= kUnitPos_UpperFirst && slot <= kUnitPos_UpperLast; }
    static _kAnimState LedgeForm(_kAnimState state);
    void UpdateInvisibility();
    void Descend(float dt);
    void WalkToDescentLane(float dt);
    // Puts the unit on `slot` at its layer: the state, then the point's y plus the state's offset.
    void Land(_kUnitPos slot, _kUnitPos nextLane, _kAnimState state);

    int m_nVariant = 0;
    bool m_bInvisible = false;
    bool m_bFadedIn = false;
};
