#pragma once

#include "battle/GGItem.h"
#include "battle/ItemHitList.h"

// The pig item: a big pig runs across the field pushing each enemy it meets once, and a while later ten
// small pigs follow as allied weapons that deal the item's damage.
class ItemPig : public GGItem {
public:
    ENG_CREATE_FUNC(ItemPig)

    bool init() override;
    ItemHitList* GetHitList() override { return &m_HitUnits; }
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    std::string describe() const override { return "ItemPig"; }

private:
    void ReleaseSmallPigs(eng::Node* node);

    ItemHitList m_HitUnits;
};
