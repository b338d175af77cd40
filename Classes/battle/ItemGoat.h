#pragma once

#include "battle/GGItem.h"
#include "battle/ItemHitList.h"

// The goat item: it runs across the field pushing the enemies it meets, each once.
class ItemGoat : public GGItem {
public:
    ENG_CREATE_FUNC(ItemGoat)

    bool init() override;
    ItemHitList* GetHitList() override { return &m_HitUnits; }

    std::string describe() const override { return "ItemGoat"; }

private:
    ItemHitList m_HitUnits;
};
