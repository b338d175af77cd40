#pragma once

#include "battle/GGItem.h"

// What the heal and the mana heal share: a one-shot effect over the cannon, a gauge filled to its
// maximum, a halo on that gauge and the shine beside it.
class ItemFullRefill : public GGItem {
public:
    // Loads the shine's sheet too; false when the item cannot be made.
    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    struct Refill {
        _kUseItemType kind;
        _kAnimEff effect;
        const char* haloFrame;
        // Height of the gauge on screen.
        float gaugeY;
        int sound;
        // Fills the gauge.
        void (*fill)();
    };

protected:
    explicit ItemFullRefill(const Refill& refill) : m_Refill(refill) {}

private:
    const Refill& m_Refill;
};
