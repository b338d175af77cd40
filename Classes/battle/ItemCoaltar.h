#pragma once

#include "battle/ItemSwapEffect.h"

// The coal tar: poured down the wall, it brings down every climbing enemy and the pile with them.
class ItemCoaltar : public ItemSwapEffect {
public:
    ENG_CREATE_FUNC(ItemCoaltar)
    ItemCoaltar();

    std::string describe() const override { return "ItemCoaltar"; }
};
