#pragma once

#include "app/BasePopup.h"

// The lobby's settings screen (tag 107).
class SettingPopup : public BasePopup {
public:
    static SettingPopup* create(const eng::Size& size);
    bool init(const eng::Size& size);

    std::string describe() const override { return "SettingPopup"; }
};
