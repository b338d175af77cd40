#pragma once

#include "app/BasePopup.h"

// The lobby's settings screen (tag 107).
class SettingPopup : public BasePopup {
public:
    static SettingPopup* create(const eng::Size& size);
    // The engine's bare init stays visible beside this one.
    using BasePopup::init;
    bool init(const eng::Size& size);

    std::string describe() const override { return "SettingPopup"; }
};
