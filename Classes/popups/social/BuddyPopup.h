#pragma once

#include "app/BasePopup.h"

// The friends popup (tag 105).
class BuddyPopup : public BasePopup {
public:
    static BuddyPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    std::string describe() const override { return "BuddyPopup"; }
};
