#include "popups/social/SettingPopup.h"

SettingPopup* SettingPopup::create(const eng::Size& size) {
    return eng::createAutoreleased<SettingPopup>(size);
}

bool SettingPopup::init(const eng::Size& size) {
    if (!initWithSize(size, "popup_small_01.png", kPopupBtn0, true)) {
        return false;
    }
    setTag(kTagSettingPopup);
    return true;
}
