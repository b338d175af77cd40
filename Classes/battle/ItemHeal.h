#pragma once

#include "battle/ItemFullRefill.h"

// The heal item: the cannon's hit points back to the full.
class ItemHeal : public ItemFullRefill {
public:
    ENG_CREATE_FUNC(ItemHeal)
    ItemHeal();

    std::string describe() const override { return "ItemHeal"; }
};
