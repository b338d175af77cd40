#pragma once

#include "battle/GGItem.h"

// The shield: the cannon cannot be hurt for 10 s. A second shield while one is up starts those 10 s
// again from its use instead of adding to them.
class ItemShield : public GGItem {
public:
    ENG_CREATE_FUNC(ItemShield)

    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    std::string describe() const override { return "ItemShield"; }

private:
    // The shield's end: the effect leaves, the cannon can be hurt again and the shield's sound stops.
    static void EndShield(eng::Node* effect);
};
