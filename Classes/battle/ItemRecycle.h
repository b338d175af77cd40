#pragma once

#include "battle/GGItem.h"

// The recycle item: one X-Man of the line-up that was already summoned can be summoned again.
class ItemRecycle : public GGItem {
public:
    ENG_CREATE_FUNC(ItemRecycle)

    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    std::string describe() const override { return "ItemRecycle"; }
};
