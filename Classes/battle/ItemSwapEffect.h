#pragma once

#include "battle/GGItem.h"

// What the coal tar and the sneeze share: a first looping effect at a point, replaced after a while by a
// second one that leaves on its own, with the item's blow struck at the replacement.
class ItemSwapEffect : public GGItem {
public:
    struct Stage {
        _kAnimEff effect;
        int value;
        int tag;
        // Seconds on the field.
        float seconds;
    };
    struct Swap {
        _kUseItemType kind;
        Stage first;
        Stage second;
        eng::Vec2 position;
        float scale;
        int zOrder;
        int sound;
        // The blow, struck when the second effect replaces the first.
        void (*strike)();
    };

    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

protected:
    explicit ItemSwapEffect(const Swap& swap) : m_Swap(swap) {}

private:
    void Replace(eng::Node* first);

    const Swap& m_Swap;
};
