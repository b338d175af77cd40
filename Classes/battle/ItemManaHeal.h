#pragma once

#include "battle/ItemFullRefill.h"

// The mana heal item: the mana back to the full.
class ItemManaHeal : public ItemFullRefill {
public:
    ENG_CREATE_FUNC(ItemManaHeal)
    ItemManaHeal();

    std::string describe() const override { return "ItemManaHeal"; }
};
