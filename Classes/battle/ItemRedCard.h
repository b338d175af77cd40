#pragma once

#include "battle/GGItem.h"

// The red card: the first enemy X-Man on the field is sent off at once.
class ItemRedCard : public GGItem {
public:
    ENG_CREATE_FUNC(ItemRedCard)

    bool init() override;
    using GGItem::StartAction;
    void StartAction(eng::FiniteTimeAction* onEnd) override;

    std::string describe() const override { return "ItemRedCard"; }
};
