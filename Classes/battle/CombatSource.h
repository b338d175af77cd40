#pragma once

// What a damage source that is not an effect sprite's flat-and-percent record tells the combat rules:
// a cannon ball its damage factor and whether the cannon's multiple-shot mode is on as it hits, a bomb
// trap its damage value.
class CombatSource {
public:
    virtual ~CombatSource() = default;
    virtual float GetCombatValue() const = 0;
    virtual bool IsMultipleShot() const = 0;
};
