#pragma once

#include "battle/GGItem.h"

// The rental cannon: the cannon is a level-50 one for the rest of the battle. Used on its own at the
// start of a battle.
class ItemRentalCannon : public GGItem {
public:
    ENG_CREATE_FUNC(ItemRentalCannon)

    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;
    // Takes the node away and lets the battle go on (the cannon needs no end step of its own).
    using GGItem::EndAutoUsing;

    std::string describe() const override { return "ItemRentalCannon"; }
};
