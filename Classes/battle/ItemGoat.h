#pragma once

#include "battle/GGItem.h"
#include "battle/ItemHitList.h"

// The goat item: it runs across the field from the castle, pushing and damaging each enemy it meets
// once, while the field shakes.
class ItemGoat : public GGItem {
public:
    ENG_CREATE_FUNC(ItemGoat)

    bool init() override;
    ItemHitList* GetHitList() override { return &m_HitUnits; }
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    std::string describe() const override { return "ItemGoat"; }

private:
    ItemHitList m_HitUnits;
};
