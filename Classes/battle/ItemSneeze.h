#pragma once

#include "battle/ItemSwapEffect.h"

// The sneeze: every walking enemy on the field is blown away; dragons and climbing enemies stay.
class ItemSneeze : public ItemSwapEffect {
public:
    ENG_CREATE_FUNC(ItemSneeze)
    ItemSneeze();

    std::string describe() const override { return "ItemSneeze"; }
};
