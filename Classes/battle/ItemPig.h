#pragma once

#include "battle/GGItem.h"
#include "battle/ItemHitList.h"

// The pig item: it runs across the field pushing the enemies it meets, each once.
class ItemPig : public GGItem {
public:
    ENG_CREATE_FUNC(ItemPig)

    bool init() override;
    ItemHitList* GetHitList() override { return &m_HitUnits; }

    std::string describe() const override { return "ItemPig"; }

private:
    ItemHitList m_HitUnits;
};
