#pragma once

#include "app/BasePopup.h"

// The lobby's entry to the combo mode, 466 x 326: its title, description and a start button. Starting
// picks one of the five combo stages at random and goes to the ready scene in combo mode, which sends no
// start request; no server operation belongs to the popup.
//
// Opening, as the lobby does it: create(any size), setPosition(480, 320), SetParentType(lobby, 1), add at
// z-order 63.
class ComboStagePopup : public BasePopup {
public:
    static constexpr int kComboStages = 5;

    // The size is ignored: the popup is always 466 x 326. Null when it cannot be built.
    static ComboStagePopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    void menuStartCallback(eng::Ref* sender);
    // Also ends the offer of the X-Man training popup that a training battle left.
    void menuCloseCallback(eng::Ref* sender);

    std::string describe() const override { return "ComboStagePopup"; }

private:
    using BasePopup::initWithSize;
};
